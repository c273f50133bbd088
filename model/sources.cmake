list(APPEND CORE_SOURCES model/mymodels.cpp model/field_texts.cpp)
