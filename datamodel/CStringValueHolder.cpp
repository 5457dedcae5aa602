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
    Core::CCharString taken;
    {
        Core::CAutoLock held(other.lock);
        taken = other.text;
    }
    if (!Differs(taken.GetString()))
        return false;
    Assign(taken.GetString());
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
