#include "SkinEngine/model/elements/ModelElements.h"

#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/TConnectByRefWithIdCommand.h"
#include "SkinEngine/model/elements/ElementSupport.h"
#include "datamodel/CCurveInfo.h"
#include "datamodel/CSurfaceInfo.h"
#include "datamodel/ParametrizedCaptureObjects.h"
#include "math/FormulaBuilders.h"

namespace Orvex::SkinEngine::ModelElements {

using namespace DataModel;
using namespace DataModel::Objects;

namespace {

// The formula builders of the three formula elements. The pre-parse pass builds with the same
// variable names as the parse pass, so that an object named like the default variable is
// requested when the formula uses another variable.
Math::TIParametrizedFunction<Math::IConstant>* MakeParamFormula(IConstNamedAttributes const& attributes)
{
    return CreateParametrizedConstantFromFormula(attributes.GetValue(Attribute::kFormula));
}

Math::TIParametrizedFunction<Math::IFunction>* MakeCurveFormula(IConstNamedAttributes const& attributes)
{
    char const* formula = attributes.GetValue(Attribute::kFormula);
    if (formula == nullptr)
        return nullptr;
    return CreateParametrizedFunctionFromFormula(formula, AttributeOr(attributes, Attribute::kVariable, "x"));
}

Math::TIParametrizedFunction<Math::IBinaryFunction>* MakeSurfaceFormula(IConstNamedAttributes const& attributes)
{
    char const* formula = attributes.GetValue(Attribute::kFormula);
    if (formula == nullptr)
        return nullptr;
    return CreateParametrizedBinaryFunctionFromFormula(formula, AttributeOr(attributes, Attribute::kXVariable, "x"),
                                                       AttributeOr(attributes, Attribute::kYVariable, "y"));
}

// The add operations of the formula objects, which are wrappers (disconnected at teardown).
bool AddConstObject(ISkinModel& model, char const* id, CParametrizedCaptureParam* object, int mask)
{
    return model.AddConstParam(id, static_cast<ISkinModel::TConstParamWrapper*>(object), mask, true);
}
bool AddConstObject(ISkinModel& model, char const* id, CParametrizedCaptureCurve* object, int mask)
{
    return model.AddConstCurve(id, static_cast<ISkinModel::TConstCurveWrapper*>(object), mask, true);
}
bool AddConstObject(ISkinModel& model, char const* id, CParametrizedCaptureSurface* object, int mask)
{
    return model.AddConstSurface(id, static_cast<ISkinModel::TConstSurfaceWrapper*>(object), mask, true);
}

/// Requests every free name of the formula, then destroys it; false for a null formula.
template <class Formula>
bool RequestFreeNames(CSkinModelFactory& factory, Formula* formula, IConstNamedAttributes const&)
{
    if (formula == nullptr)
        return false;
    auto request = [&factory](char const* name) { factory.GetExposure().AddRequestedName(name); };
    ForEachName(formula->CreateConstantParamsIterator(), request);
    ForEachName(formula->CreateFunctionParamsIterator(), request);
    ForEachName(formula->CreateBinaryFunctionParamsIterator(), request);
    delete formula;
    return true;
}

/// The pre-parse of a formula element with a non-empty id: the free names of the formula
/// that build makes are requested, then the object itself; false for an invalid formula.
template <class Formula>
bool PreParseFormula(CSkinModelFactory& factory, IConstNamedAttributes const& attributes,
                     Formula* (*build)(IConstNamedAttributes const&))
{
    if (IsEmpty(attributes.GetValue(Attribute::kId)))
        return true;
    if (!RequestFreeNames(factory, build(attributes), attributes))
        return false;
    return PreParsePlainObject(factory, attributes);
}

/// Steps shared by the formula elements once the object is built and described: the add,
/// the persistence flags and one connect command per free name.
template <class Object, class Formula>
bool AddFormulaObject(CSkinModelFactory& factory, char const* id, Object* object, Formula& formula, int mask,
                      bool described, IConstNamedAttributes const& attributes)
{
    if (!AddConstObject(factory.GetTargetModel(), id, object, mask))
        return false;
    factory.RecordPersistenceAttributes(id, attributes);
    using TParamCommand =
        TConnectByRefWithIdCommand<Object, TConstParamObject, typename Object::TParamSource, CCharString const&>;
    using TCurveCommand =
        TConnectByRefWithIdCommand<Object, TConstCurveObject, typename Object::TCurveSource, CCharString const&>;
    using TSurfaceCommand =
        TConnectByRefWithIdCommand<Object, TConstSurfaceObject, typename Object::TSurfaceSource, CCharString const&>;
    ForEachName(formula.CreateConstantParamsIterator(), [&](char const* name) {
        factory.QueueReference(new TParamCommand(factory.GetLookupDictionary(), object, &Object::ConnectParam, name),
                               name, object);
    });
    ForEachName(formula.CreateFunctionParamsIterator(), [&](char const* name) {
        factory.QueueReference(new TCurveCommand(factory.GetLookupDictionary(), object, &Object::ConnectCurve, name),
                               name, object);
    });
    ForEachName(formula.CreateBinaryFunctionParamsIterator(), [&](char const* name) {
        factory.QueueReference(
            new TSurfaceCommand(factory.GetLookupDictionary(), object, &Object::ConnectSurface, name), name, object);
    });
    return described;
}

/// The start of a formula element: the id and the formula that build makes (errors name
/// kind), the request mask (nothing built when it is 0), the object over the formula,
/// describe (true when its description attributes were usable), then AddFormulaObject.
template <class Object, class Formula, class Describe>
bool StartFormulaObject(CSkinModelFactory& factory, IConstNamedAttributes const& attributes, char const* kind,
                        Formula* (*build)(IConstNamedAttributes const&),
                        int (ISkinModelExposure::*requestMask)(char const*) const, Describe describe)
{
    char const* id = RequiredId(factory, attributes, kind);
    if (id == nullptr)
        return false;
    Formula* formula = build(attributes);
    if (formula == nullptr)
    {
        CCharString text("Cannot create ");
        text.Append(kind);
        text.Append(", invalid formula.");
        factory.LogMessage(Core::IMessageLog::kError, text.GetString());
        return false;
    }
    const int mask = (factory.GetExposure().*requestMask)(id);
    if (mask == 0)
    {
        delete formula;
        return true;
    }
    auto* object = new Object(formula);
    const bool described = describe(*object);
    return AddFormulaObject(factory, id, object, *formula, mask, described, attributes);
}

} // namespace

bool PreParseFormulaParam(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    return PreParseFormula(factory, attributes, &MakeParamFormula);
}

bool PreParseFormulaCurve(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    return PreParseFormula(factory, attributes, &MakeCurveFormula);
}

bool PreParseFormulaSurface(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    return PreParseFormula(factory, attributes, &MakeSurfaceFormula);
}

bool BuildFormulaParam(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    return StartFormulaObject<CParametrizedCaptureParam>(
        factory, attributes, "param", &MakeParamFormula, &ISkinModelExposure::GetParamRequestMask,
        [&](CParametrizedCaptureParam& object) {
            return factory.ApplyParamInfoAttributes(object.GetParamInfo(), attributes, nullptr);
        });
}

bool BuildFormulaCurve(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    return StartFormulaObject<CParametrizedCaptureCurve>(
        factory, attributes, "curve", &MakeCurveFormula, &ISkinModelExposure::GetCurveRequestMask,
        [&](CParametrizedCaptureCurve& object) {
            CCurveInfo& info = object.GetCurveInfo();
            bool described = factory.ApplyParamInfoAttributes(info.GetXInfoMutable(), attributes, Attribute::kXPrefix);
            return factory.ApplyParamInfoAttributes(info.GetYInfoMutable(), attributes, Attribute::kYPrefix) &&
                   described;
        });
}

bool BuildFormulaSurface(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    return StartFormulaObject<CParametrizedCaptureSurface>(
        factory, attributes, "surface", &MakeSurfaceFormula, &ISkinModelExposure::GetSurfaceRequestMask,
        [&](CParametrizedCaptureSurface& object) {
            CSurfaceInfo& info = object.GetSurfaceInfo();
            bool described = factory.ApplyParamInfoAttributes(info.GetXInfoMutable(), attributes, Attribute::kXPrefix);
            described =
                factory.ApplyParamInfoAttributes(info.GetYInfoMutable(), attributes, Attribute::kYPrefix) && described;
            return factory.ApplyParamInfoAttributes(info.GetZInfoMutable(), attributes, Attribute::kZPrefix) &&
                   described;
        });
}

} // namespace Orvex::SkinEngine::ModelElements
