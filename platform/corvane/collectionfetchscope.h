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

    // Whether the collections of listings (first level, recursive) come with their content
    // types and attributes (on unless set otherwise): without them a listing of many
    // collections reads a fraction of the rows. A collection fetched by its own ID always
    // comes with them.
    bool fetchContent() const;
    void setFetchContent(bool fetch);

private:
    ListFilter m_listFilter = Display;
    QStringList m_contentMimeTypes;
    bool m_content = true;
};

}
