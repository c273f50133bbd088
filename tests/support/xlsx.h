// A workbook read back as a spreadsheet reads it (tests/support/xlsx_cells.py): the cells of
// its first sheet with their types, the header's font, the frozen panes and column widths.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

// {"sheets", "title", "frozen", "bold": [...], "widths": [...], "rows": [[cell or null]]}, a
// cell being {"type": "text" or "number", "value": ...}; null when it cannot be read.
inline nlohmann::json ReadXlsxCells(const std::string& path) {
    std::string command = XLSX_READER " '";
    for (char c : path) {
        command += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    command += "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        return nullptr;
    }
    std::string output;
    char buffer[4096];
    while (const size_t read = std::fread(buffer, 1, sizeof buffer, pipe.get())) {
        output.append(buffer, read);
    }
    nlohmann::json cells = nlohmann::json::parse(output, nullptr, false);
    return cells.is_discarded() ? nlohmann::json() : cells;
}
