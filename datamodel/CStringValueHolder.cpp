#include "datamodel/CStringValueHolder.h"

#include "core/CAutoLock.h"

namespace Orvex::DataModel::Objects {

void CStringValueHolder::Assign(char const* newText)
{
    Core::CAutoLock held(lock);
    text = newText;
}

bool CStringValueHolder::Differs(char const* other) const
{
    Core::CAutoLock held(lock);
    return text != other;
}

bool CStringValueHolder::StoreAndCompare(char const* newText, CStringValueHolder const& other)
{
    Core::CAutoLock held(lock);
    text = newText;
    return other.Differs(text.GetString());
}

bool CStringValueHolder::TakeFrom(CStringValueHolder const& other)
{
    // The other's lock stays held until this text is stored: the other's writer stores and
    // compares with this text under that lock, so that it either comes first and is taken
    // here, or comes after and compares with the text stored here.
    Core::CAutoLock held(other.lock);
    if (!Differs(other.text.GetString()))
        return false;
    Assign(other.text.GetString());
    return true;
}

bool CStringValueHolder::AssignIfDiffers(char const* newText)
{
    Core::CAutoLock held(lock);
    if (text == newText)
        return false;
    text = newText;
    return true;
}

} // namespace Orvex::DataModel::Objects
