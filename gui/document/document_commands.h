// The File menu's commands on the frame's one document (New, Open, Save, Save as), the save
// question before the document is replaced, the window title, and showing a tree that was
// made anew.
#pragma once

class FrameContext;

void NewDocument(FrameContext& context);
void OpenDocument(FrameContext& context);
// Both return whether the document was written.
bool SaveDocument(FrameContext& context);
bool SaveDocumentAs(FrameContext& context);

// The title shows the file name and whether the document is modified.
void UpdateTitle(FrameContext& context);
// After a change to the tree: the document is modified, the report stale, the title says so.
void MarkModified(FrameContext& context);

// Asks to save a modified document; false when the calling command must stop rather than
// discard the changes: the user cancelled (Cancel, Escape or closing the box), or wanted the
// document saved and it was not.
bool OfferToSave(FrameContext& context);

// Makes the tree control read the root's new children; with expand_categories every
// category is opened, as after Open.
void RefreshTree(FrameContext& context, bool expand_categories);
