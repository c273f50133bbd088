// The steps the File menu's commands share: the save question before the document is
// replaced, and showing a tree that was made anew.
#pragma once

class MyFrame;

// Asks to save a modified document; false when the calling command must stop rather than
// discard the changes: the user cancelled (Cancel, Escape or closing the box), or wanted the
// document saved and it was not.
bool OfferToSave(MyFrame* frame);

// Makes the tree control read the root's new children; with expand_categories every
// category is opened, as after Open.
void RefreshTree(MyFrame* frame, bool expand_categories);
