#pragma once

namespace Orvex::GUI {

/// Tells, after a call that may have deleted an object, whether it is still there. The object
/// holds a CDeletionWatch::CList, which marks its watches when it goes. Watches live on the
/// stack, nested. [main-thread]
class CDeletionWatch
{
public:
    class CList
    {
    public:
        CList() = default;
        ~CList()
        {
            for (CDeletionWatch* watch = m_first; watch != nullptr; watch = watch->m_next)
                watch->m_list = nullptr;
        }
        CList(CList const&) = delete;
        CList& operator=(CList const&) = delete;

    private:
        friend class CDeletionWatch;
        CDeletionWatch* m_first = nullptr; // innermost first
    };

    explicit CDeletionWatch(CList& list) : m_list(&list), m_next(list.m_first) { list.m_first = this; }
    ~CDeletionWatch()
    {
        if (m_list != nullptr)
            m_list->m_first = m_next;
    }
    CDeletionWatch(CDeletionWatch const&) = delete;
    CDeletionWatch& operator=(CDeletionWatch const&) = delete;
    bool IsDeleted() const { return m_list == nullptr; }

private:
    CList* m_list;
    CDeletionWatch* m_next;
};

} // namespace Orvex::GUI
