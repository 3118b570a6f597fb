#include "panel/SearchCenter.h"

namespace zarn {

bool SearchCenter::searches(const QString& query)
{
    for (const QChar c : query)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return true;
    return false;
}

void SearchCenter::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    setSelection(0);
    if (const bool searching = searches(query); searching != m_isSearching) {
        m_isSearching = searching;
        emit isSearchingChanged();
    }
}

void SearchCenter::setSelection(int selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    emit selectionChanged();
}

void SearchCenter::clear()
{
    setQuery(QString());
    setSelection(0);
}

} // namespace zarn
