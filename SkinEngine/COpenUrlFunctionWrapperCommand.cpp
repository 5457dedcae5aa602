#include "SkinEngine/COpenUrlFunctionWrapperCommand.h"

void COpenUrlFunctionWrapperCommand::Execute()
{
    // What cannot be opened (refused by the opener, or no program) is not reported: an
    // action has no result.
    if (url != nullptr && opener != nullptr)
        opener(url->GetValue());
}
