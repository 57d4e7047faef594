// A ring of links. A list's head is a link too; an empty ring points at itself.

#pragma once

struct link_t {
    link_t* prev;
    link_t* next;
};

inline void ClearLink(link_t& link)
{
    link.prev = link.next = &link;
}

// Joins the neighbours. The link's own pointers stay as they were.
inline void RemoveLink(link_t& link)
{
    link.next->prev = link.prev;
    link.prev->next = link.next;
}

inline void InsertLinkBefore(link_t& link, link_t& member)
{
    link.next = &member;
    link.prev = member.prev;
    link.prev->next = &link;
    member.prev = &link;
}
