#pragma once

#include "core/CCharString.h"

namespace Orvex {
namespace Core {

/// Walks the pieces of a string split at one separator, forwards or backwards: 'p;;q' gives
/// 'p', '', 'q'; ';x' gives '', 'x'; the empty text gives no piece.
///
/// The source is borrowed: it must outlive the tokenizer and stay unchanged during a walk.
/// Call First or Last before the first read; once done, the tokenizer stays done until
/// First or Last restarts it.
class CCharStringTokenizer
{
public:
    CCharStringTokenizer(const CCharString& source, char separator);

    void First();
    void Next();
    void Previous();
    void Last();

    bool IsDone() const { return m_bDone; }
    /// The current piece ('' when done).
    const CCharString& GetToken() const { return m_Token; }
    operator const CCharString&() const { return m_Token; }

private:
    void Finish();

    CCharString m_Token;
    const CCharString* m_pSource;
    char m_cSeparator;
    // Index of the separator that bounds the current piece: after it walking forwards, before
    // it walking backwards; -1 before the first piece, length + 1 after the end.
    int m_nPosition;
    int m_nDirection; // 1 forwards, -1 backwards, 0 finished
    bool m_bDone;
};

} // namespace Core
} // namespace Orvex
