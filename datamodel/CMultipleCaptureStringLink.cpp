/*
 * Pushes one joined text to the targets, built anew from all sources on each update, so the source
 * that changed is not looked at.
 */
#include "datamodel/CMultipleCaptureStringLink.h"

namespace Orvex::DataModel::Objects {

CMultipleCaptureStringLink::CMultipleCaptureStringLink() = default;

void CMultipleCaptureStringLink::SetSeparator(char const* newSeparator)
{
    if (separator == newSeparator)
        return;
    separator = newSeparator;
    if (enabled && !sourceChangesOnly)
        Update(nullptr);
}

void CMultipleCaptureStringLink::Update(TSource*)
{
    Core::CCharString joined;
    bool first = true;
    for (const CItem& item : sources)
    {
        // Sources "a", "" and "b" with the separator "-" give "a--b".
        if (!first)
            joined.Append(separator);
        joined.Append(item.source->GetValue());
        first = false;
    }
    for (TICaptureObject<char const*, IConstStringInfo>* target : targets)
        target->SetValue(joined.GetString());
}

} // namespace Orvex::DataModel::Objects
