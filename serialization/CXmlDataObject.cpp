#include "serialization/CXmlDataObject.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

namespace Orvex {
namespace Serialization {

namespace {

// TinyXML's white-space condensing is a process-wide switch; element texts must stay exactly
// as written. Set once, thread-safely, before the first document is built or parsed.
void KeepWhiteSpace()
{
    static const bool done = (TiXmlBase::SetCondenseWhiteSpace(false), true);
    (void)done;
}

TiXmlElement* MakeRoot(TiXmlDocument& document, const char* rootName)
{
    document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    if (!CXmlBaseDataObject::IsValidName(rootName, 0))
        return nullptr;
    TiXmlElement* root = new TiXmlElement(rootName);
    document.LinkEndChild(root);
    return root;
}

} // namespace

CXmlDocHolder::CXmlDocHolder() : m_document((KeepWhiteSpace(), new TiXmlDocument())) {}

CXmlDocHolder::~CXmlDocHolder() {}

CXmlDataObject::CXmlDataObject(const char* rootName, int mode)
    : CXmlDocHolder(), CXmlBaseDataObject(MakeRoot(*m_document, rootName), mode)
{
}

CXmlDataObject::~CXmlDataObject() {}

bool CXmlDataObject::Adopt(std::unique_ptr<TiXmlDocument> document)
{
    if (document->Error())
        return false;
    TiXmlElement* root = document->RootElement();
    if (root == nullptr)
        return false;
    m_document = std::move(document);
    m_element = root;
    return true;
}

bool CXmlDataObject::LoadFromFile(const char* path)
{
    if (path == nullptr)
        return false;
    KeepWhiteSpace();
    std::unique_ptr<TiXmlDocument> document(new TiXmlDocument());
    if (!document->LoadFile(path))
        return false;
    return Adopt(std::move(document));
}

bool CXmlDataObject::LoadFromString(const char* text, int length)
{
    if (text == nullptr || length < 1)
        return false;
    KeepWhiteSpace();
    std::unique_ptr<TiXmlDocument> document(new TiXmlDocument());
    std::istringstream in(std::string(text, static_cast<size_t>(length)));
    in >> *document;
    if (in.fail())
        return false;
    return Adopt(std::move(document));
}

bool CXmlDataObject::SaveToFile(const char* path) const
{
    if (path == nullptr || m_element == nullptr)
        return false;
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr)
        return false;
    bool ok = m_document->SaveFile(file);
    ok = std::fflush(file) == 0 && ok;
    ok = std::ferror(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

bool CXmlDataObject::SaveToString(char*& text) const
{
    if (m_element == nullptr)
        return false;
    std::ostringstream out;
    out << *m_document;
    if (out.fail())
        return false;
    const std::string printed = out.str();
    char* copy = new char[printed.size() + 1];
    std::memcpy(copy, printed.c_str(), printed.size() + 1);
    text = copy;
    return true;
}

} // namespace Serialization
} // namespace Orvex
