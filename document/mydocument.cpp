// The document object that holds the tree of one inventory.
#include "document/mydocument.h"

MyDocument::MyDocument()
    : wxDocument(nullptr),
      m_file_name("untitled"),
      m_product_name("Chattelbook"),
      m_version("2.1") {}

MyDocument::~MyDocument() = default;
