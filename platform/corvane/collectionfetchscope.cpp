/*
 * Plain accessors for the listing options, which store values without checking them;
 * CollectionFetchJob reads them once, in doStart(), so a change made after that no longer affects
 * the job.
 */
#include "collectionfetchscope.h"

namespace Corvane {

CollectionFetchScope::ListFilter CollectionFetchScope::listFilter() const
{
    return m_listFilter;
}

void CollectionFetchScope::setListFilter(ListFilter filter)
{
    m_listFilter = filter;
}

QStringList CollectionFetchScope::contentMimeTypes() const
{
    return m_contentMimeTypes;
}

void CollectionFetchScope::setContentMimeTypes(const QStringList &mimeTypes)
{
    m_contentMimeTypes = mimeTypes;
}

CollectionFetchScope::ListDetail CollectionFetchScope::listDetail() const
{
    return m_listDetail;
}

void CollectionFetchScope::setListDetail(ListDetail detail)
{
    m_listDetail = detail;
}

}
