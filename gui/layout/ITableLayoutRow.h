#pragma once

namespace Orvex::Layout {

/// One row of a table layout, as its callers see it. The table owns its rows: a row goes away
/// through Remove (or with its table), never through delete.
class ITableLayoutRow
{
public:
    /// Takes the row out of its table and deletes it, with the cells it owns.
    virtual void Remove() = 0;

protected:
    virtual ~ITableLayoutRow() = default;
};

} // namespace Orvex::Layout
