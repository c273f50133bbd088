// File > Import... and Export...: a CSV or JSON export read into a new document, and the
// document written out as CSV, JSON or a spreadsheet workbook, or as the report with its
// pictures inside.
#pragma once

class FrameContext;

void ImportDocument(FrameContext& context);
void ExportDocument(FrameContext& context);
