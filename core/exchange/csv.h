// Comma-separated values as RFC 4180 has them: fields with commas, quotes or line breaks
// in quotes, quotes doubled, rows ended by CRLF.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One row with its CRLF.
std::string CsvRow(const std::vector<std::string>& fields);

// Reads rows one at a time, so that a file that goes wrong early is rejected before the
// rest of it is looked at. Rows may end with CRLF or LF, and the last one need not.
class CsvReader {
public:
    // Reads the text from byte `start` on.
    explicit CsvReader(const std::string& text, size_t start = 0) : m_text(text), m_pos(start) {}

    // The next row into `row`; false at the end of the text or on an error. A row that
    // reaches max_fields stops there with an error, so junk never piles up in memory.
    bool NextRow(std::vector<std::string>& row, size_t max_fields);

    // 1-based number of the row read last (or of the row where the error is).
    size_t RowNumber() const { return m_row_number; }
    // What was wrong; empty at a plain end of the text.
    const std::string& Error() const { return m_error; }

private:
    bool Fail(const char* message);

    const std::string& m_text;
    size_t m_pos;
    size_t m_row_number = 0;
    std::string m_error;
};
