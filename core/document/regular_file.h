// Opening the files the program reads: only regular files, and the check is made on the
// opened descriptor, so that what is checked is what is read.
#pragma once

#include <cstddef>
#include <string>

#include <wx/string.h>

// Opens the file for reading. A FIFO is opened without waiting for a writer and then
// refused like a folder or a device. Returns the descriptor, or -1 with the reason in
// `error` (one line, without the path).
int OpenRegularFile(const wxString& path, wxString& error);

// The whole file, when it is a regular file of at most max_bytes. Never reads more than
// max_bytes + 1 bytes, whatever the file claims or holds.
bool ReadRegularFile(const wxString& path, size_t max_bytes, std::string& bytes, wxString& error);
