/*
 * Feeds clones of the source curves to one operation and passes that operation to the targets as
 * their new curve. The operands live only from the start of an update to its end, so a target has
 * to copy what it needs inside SetValue.
 */
#include "datamodel/CMultipleCaptureCurveLink.h"

#include "math/FunctionsLibrary.h"
#include "math/TFunctionsOperation.h"

namespace Orvex::DataModel::Objects {

CMultipleCaptureCurveLink::CMultipleCaptureCurveLink()
    : operation(new Math::TFunctionsOperation<&Math::FunctionsLibrary::Sum>(0, true))
{
}

CMultipleCaptureCurveLink::~CMultipleCaptureCurveLink()
{
    delete operation;
    operation = nullptr;
}

void CMultipleCaptureCurveLink::SetOperation(TOperation const& prototype)
{
    TOperation* const copy = prototype.CloneAggregate();
    // The operands are dropped before SetOwned, while the clone's own ownership setting still
    // applies; ownership is then needed because Update hands over clones.
    copy->SetCount(0);
    copy->SetOwned(true);
    delete operation;
    operation = copy;
    if (enabled && !sourceChangesOnly)
        Update(nullptr);
}

void CMultipleCaptureCurveLink::Update(TSource* changed)
{
    if (operation == nullptr)
        return;
    // With no sources the targets are still written, from an operation without operands.
    operation->SetCount(static_cast<int>(sources.size()));
    int index = 0;
    for (const CItem& item : sources)
        operation->SetFunction(index++, item.source->GetValue().Clone());
    for (TICaptureObject<Math::IFunction const&, IConstCurveInfo>* target : targets)
        if (!IsSame(target, changed))
            target->SetValue(*operation);
    // Releases the clones made above.
    operation->SetCount(0);
}

} // namespace Orvex::DataModel::Objects
