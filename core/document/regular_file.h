// Opening the files the program reads: only regular files, and the check is made on the
// opened descriptor, so that what is checked is what is read.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <string>

#include <wx/string.h>

// A file opened for reading, or why it was not.
struct OpenedFile {
    int fd = -1;               // -1 when not opened
    bool not_regular = false;  // it is there but a folder, a FIFO, a device or the like
    wxString error;            // why not: one line, without the path
};

// Opens the file for reading. A FIFO is opened without waiting for a writer and then
// refused like a folder or a device.
OpenedFile OpenRegularFile(const wxString& path);

// Hands the opened descriptor to `read` as a binary stream, and closes it afterwards.
void ReadOpenedFile(int fd, const std::function<void(std::istream&)>& read);

// The whole file, when it is a regular file of at most max_bytes. Never reads more than
// max_bytes + 1 bytes, whatever the file claims or holds.
bool ReadRegularFile(const wxString& path, size_t max_bytes, std::string& bytes, wxString& error);
