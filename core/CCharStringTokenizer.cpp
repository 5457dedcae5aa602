/*
 * Finds each piece on demand by searching from the separator at m_nPosition, copying the piece
 * into m_Token and moving to the next bound. First and Last set the start and direction, then Next
 * and Previous step until Finish.
 */
#include "core/CCharStringTokenizer.h"

namespace Orvex {
namespace Core {

CCharStringTokenizer::CCharStringTokenizer(const CCharString& source, char separator)
    : m_pSource(&source), m_cSeparator(separator), m_nPosition(0), m_nDirection(0), m_bDone(false)
{
}

void CCharStringTokenizer::First()
{
    if (m_pSource->GetLength() == 0)
    {
        Finish();
        return;
    }
    m_nDirection = 1;
    m_bDone = false;
    m_Token.Assign("", true);
    m_nPosition = 0;
    // A leading separator: the first piece is the empty one before it.
    if (m_pSource->GetString()[0] == m_cSeparator)
        return;
    m_nPosition = -1;
    Next();
}

void CCharStringTokenizer::Next()
{
    if (m_nDirection == -1)
    {
        // Step over the current piece again, so that the following step goes forward.
        m_nDirection = 1;
        // After walking back to "b" in "a;b;c" the position is 1; this call reads "b" again and
        // moves to 3, so the code below reads "c".
        Next();
    }
    const int length = m_pSource->GetLength();
    if (m_nPosition < length)
    {
        int next = m_pSource->Find(m_cSeparator, m_nPosition + 1);
        if (next < 0)
            next = length;
        // Adjacent separators make the end one less than the start, which yields an empty piece.
        m_pSource->GetSubString(m_nPosition + 1, next - 1, m_Token);
        m_nPosition = next;
    }
    else
        Finish();
}

void CCharStringTokenizer::Previous()
{
    if (m_nDirection == 1)
    {
        m_nDirection = -1;
        Previous();
    }
    if (m_nPosition > 0)
    {
        const int previous = m_pSource->ReverseFind(m_cSeparator, m_nPosition - 1);
        m_pSource->GetSubString(previous + 1, m_nPosition - 1, m_Token);
        m_nPosition = previous;
    }
    else if (m_nPosition == 0)
    {
        // A separator at index 0 has an empty piece before it. It needs its own branch because
        // ReverseFind would take -1 as the end of the text.
        m_nPosition = -1;
        m_Token.Assign("", true);
    }
    else
        Finish();
}

void CCharStringTokenizer::Last()
{
    const int length = m_pSource->GetLength();
    if (length == 0)
    {
        Finish();
        return;
    }
    m_nDirection = -1;
    m_nPosition = length;
    m_bDone = false;
    m_Token.Assign("", true);
    Previous();
}

void CCharStringTokenizer::Finish()
{
    m_nDirection = 0;
    m_Token.Assign("", true);
    m_bDone = true;
    // Lies past the end, so a further Next finishes again.
    m_nPosition = m_pSource->GetLength() + 1;
}

} // namespace Core
} // namespace Orvex
