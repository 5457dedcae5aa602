#pragma once

// Classes registered with the object-factory registry by the core tests.

#include "core/TObjectFactory.h"

/// An interface with its identifier (mixed-case groups, as real identifiers have).
class IRegistryShape
{
public:
    static char const* const InterfaceID;
    virtual char const* Name() const = 0;
    virtual ~IRegistryShape() = default;
};

/// Another interface, which the shape does not offer.
class IRegistryOther
{
public:
    static char const* const InterfaceID;
    virtual ~IRegistryOther() = default;
};

/// Registered as itself and as IRegistryShape (in RegistryTestClasses.cpp).
class CRegistryCircle : public virtual IRegistryShape
{
public:
    static char const* const ClassID;
    char const* Name() const override { return "circle"; }
};

/// Registered as itself only, with a factory product that is not its default state.
class CRegistryBuffer
{
public:
    static char const* const ClassID;
    explicit CRegistryBuffer(int size) : size(size) {}
    int size;
};

template <>
struct Orvex::Runtime::TObjectFactoryNew<CRegistryBuffer>
{
    static CRegistryBuffer* New() { return new CRegistryBuffer(0); }
};

/// Registered as itself and as IRegistryShape from the test file, so that two files register.
class CRegistrySquare : public virtual IRegistryShape
{
public:
    static char const* const ClassID;
    char const* Name() const override { return "square"; }
};
