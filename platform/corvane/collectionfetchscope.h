#pragma once

#include <QStringList>

namespace Corvane {

class CollectionFetchScope
{
public:
    // Which collections listings (first level, recursive) leave out. Display (the default)
    // leaves out hidden collections and everything below them; NoFilter lists everything.
    // A collection fetched by its own ID is returned whatever the filter.
    enum ListFilter {
        NoFilter,
        Display,
    };

    ListFilter listFilter() const;
    void setListFilter(ListFilter filter);

    // Listings return only collections that can hold one of these types (empty: all); they
    // still walk below the collections they leave out.
    QStringList contentMimeTypes() const;
    void setContentMimeTypes(const QStringList &mimeTypes);

    // How much of each collection listings (first level, recursive) return. Complete (the
    // default): all of it; Row: without its content types and attributes, which a listing of
    // many collections would read more rows for than for the collections themselves; Names:
    // the ID, the parent and the name alone. A collection fetched by its own ID always comes
    // complete.
    enum ListDetail {
        Complete,
        Row,
        Names,
    };

    ListDetail listDetail() const;
    void setListDetail(ListDetail detail);

private:
    ListFilter m_listFilter = Display;
    QStringList m_contentMimeTypes;
    ListDetail m_listDetail = Complete;
};

}
