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
    // Reads the text from byte `start` on, with fields separated by `separator` (a comma, or
    // what a spreadsheet of another language writes: a semicolon or a tab).
    explicit CsvReader(const std::string& text, size_t start = 0, char separator = ',')
        : m_text(text), m_pos(start), m_separator(separator) {}

    // The next row into `row`; false at the end of the text or on an error. A row that
    // reaches max_fields stops there with an error, so junk never piles up in memory.
    bool NextRow(std::vector<std::string>& row, size_t max_fields);

    // 1-based number of the row read last (or of the row where the error is).
    size_t RowNumber() const { return m_row_number; }
    // What was wrong; empty at a plain end of the text.
    const std::string& Error() const { return m_error; }
    // The first field of the row read last that holds a carriage return outside quotes,
    // which is no line break there but a control character; kNoField when none does.
    static constexpr size_t kNoField = static_cast<size_t>(-1);
    size_t FieldWithBareReturn() const { return m_bare_return_field; }

private:
    bool Fail(const char* message);

    const std::string& m_text;
    size_t m_pos;
    const char m_separator;
    size_t m_row_number = 0;
    size_t m_bare_return_field = kNoField;
    std::string m_error;
};
