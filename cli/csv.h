// Comma-separated values as RFC 4180 has them: fields with commas, quotes or line breaks
// in quotes, quotes doubled, rows ended by CRLF.
#pragma once

#include <string>
#include <vector>

// One row with its CRLF.
std::string CsvRow(const std::vector<std::string>& fields);

struct CsvTable {
    std::vector<std::vector<std::string>> rows;
    size_t error_row = 0;  // 1-based row where parsing failed; 0 when it did not
    std::string error;
};

// Parses the whole text; rows may end with CRLF or LF, and the last one need not.
CsvTable ParseCsv(const std::string& text);
