list(APPEND GUI_SOURCES editing/asset_commands.cpp editing/asset_dialog.cpp
     editing/category_dialog.cpp editing/date_field.cpp editing/image_area.cpp)
