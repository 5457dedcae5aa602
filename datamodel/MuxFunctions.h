#pragma once

#include "core/IConstIterator.h"
#include "core/TIConstValue.h"

namespace Orvex::DataModel::Objects {

/// A reduce function of a float multiple link: combines the values of a sequence into one.
/// It walks the iterator once from First.
using TMuxFunction = float (*)(Containers::IConstIterator<Core::TIConstValue<float>>& values);

/// The reduce functions offered to float multiple links. Max, Min and Mean give 0 on an
/// empty sequence; the order tests compare each value with the next, stop at the first pair
/// that fails, and give 1 for a single value (1 for true, 0 for false).
namespace MuxFunctions {

float Max(Containers::IConstIterator<Core::TIConstValue<float>>& values);
float Min(Containers::IConstIterator<Core::TIConstValue<float>>& values);
float Mean(Containers::IConstIterator<Core::TIConstValue<float>>& values);
float NegatedMax(Containers::IConstIterator<Core::TIConstValue<float>>& values);
float NegatedMin(Containers::IConstIterator<Core::TIConstValue<float>>& values);
float NegatedMean(Containers::IConstIterator<Core::TIConstValue<float>>& values);
/// x1 < x2 < ... < xn.
float Increasing(Containers::IConstIterator<Core::TIConstValue<float>>& values);
/// x1 <= x2 <= ... <= xn.
float NonDecreasing(Containers::IConstIterator<Core::TIConstValue<float>>& values);
/// x1 > x2 > ... > xn.
float Decreasing(Containers::IConstIterator<Core::TIConstValue<float>>& values);
/// x1 >= x2 >= ... >= xn.
float NonIncreasing(Containers::IConstIterator<Core::TIConstValue<float>>& values);
/// All values equal.
float AllEqual(Containers::IConstIterator<Core::TIConstValue<float>>& values);

/// 0 whatever the values hold (not offered to skins).
float MuxZero(Containers::IConstIterator<Core::TIConstValue<float>>& values);

/// The function a skin names: "max", "min", "mean", "-max", "-min", "-mean", "<", "<=", ">",
/// ">=" or "="; null for any other name (null included).
TMuxFunction Find(char const* name);

} // namespace MuxFunctions

} // namespace Orvex::DataModel::Objects
