list(APPEND CORE_SOURCES report/html_report.cpp)
list(APPEND GUI_SOURCES report/report_commands.cpp report/report_table.cpp report/printing.cpp)
