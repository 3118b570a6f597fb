// The contacts page's costs over 5,000 contacts from a scripted address book: reading them into
// listed items (with and without pictures to decode) and sorting them, then one search pass.
// Targets: a load and sort under 50 ms, a search under 5 ms.
#include "BenchFigures.h"
#include "modules/contacts/ContactsStore.h"
#include "support/FakeAddressBook.h"

#include <QElapsedTimer>
#include <QCoreApplication>
#include <QRandomGenerator>

#include <cstdio>

using namespace zarn;
using namespace zarn::test;

namespace {

constexpr int kContacts = 5000;

// Builds the same people on each call, because no draw depends on `pictured`: the two measured
// sets differ only in how many of the first contacts carry a thumbnail.
QList<AddressBookContact> contacts(int pictured)
{
    static const char* given[] = {"Anne", "Bruno", "Chloé", "Denis", "Élodie", "François", "Gaëlle", "Hugo", "Inès",
                                  "Jean", "Karim", "Léa", "Mathis", "Noémie", "Olivier", "Pauline", "Quentin", "Rémi",
                                  "Sophie", "Théo", "Ulysse", "Valérie", "William", "Xavier", "Yasmine", "Zoé"};
    static const char* family[] = {"Martin", "Bernard", "Dubois", "Thomas", "Robert", "Richard", "Petit", "Durand",
                                   "Leroy", "Moreau", "Simon", "Laurent", "Lefèvre", "Michel", "Garcia", "David"};
    // Encoded once, outside the loop; the contacts then share these bytes, as QByteArray copies
    // are implicitly shared.
    const QByteArray jpeg = pictureBytes({64, 64}, "JPEG");
    // The fixed seed keeps runs comparable. Adding, removing or reordering a draw below changes
    // the contacts that follow it.
    QRandomGenerator random(42);
    QList<AddressBookContact> made;
    for (int i = 0; i < kContacts; ++i) {
        // The bounds 26 and 16 are the lengths of the two arrays and must change with them. They
        // give 416 full names for 5,000 contacts, so the sort meets many equal names.
        AddressBookContact contact = person(QStringLiteral("book/%1").arg(i), QString::fromUtf8(given[random.bounded(26)]),
                                            QString::fromUtf8(family[random.bounded(16)]));
        // 715 contacts (0, 7, … 4998) have an organization and no personal name. Their names are
        // drawn first and then cleared, so the random sequence stays in step.
        if (i % 7 == 0) {
            contact.givenName.clear();
            contact.familyName.clear();
            contact.organization = QStringLiteral("Société %1").arg(i);
        }
        // The upper bound is exclusive: each pair runs from 10 to 98 and always has two digits.
        contact.phones << QStringLiteral("+33 6 %1 %2 %3 %4")
                              .arg(random.bounded(10, 99))
                              .arg(random.bounded(10, 99))
                              .arg(random.bounded(10, 99))
                              .arg(random.bounded(10, 99));
        if (i % 2 == 0)
            contact.emails << QStringLiteral("contact%1@example.org").arg(i);
        if (i < pictured)
            contact.thumbnail = jpeg;
        made.append(std::move(contact));
    }
    return made;
}

// The whole load in ms; `sorting` gets the sort's share.
double loadAndSort(FakeAddressBook& book, QList<ContactItem>& items, double* sorting = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    // Letting go of the previous run's list happens in this assignment, so it counts as reading.
    items = ContactsStore::fetchAll(book);
    const qint64 read = timer.nsecsElapsed();
    sortContacts(items);
    const qint64 total = timer.nsecsElapsed();
    // Null in the uncounted first run, which needs no split between reading and sorting.
    if (sorting)
        *sorting = double(total - read) / 1e6;
    return double(total) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Declared outside the loop because the searches below run on what its last pass leaves: the
    // sorted list with 500 pictured contacts.
    QList<ContactItem> items;
    for (const auto& [label, pictured] : {std::pair{"without pictures", 0}, std::pair{"one in ten with a picture", kContacts / 10}}) {
        FakeAddressBook book;
        book.setContacts(contacts(pictured));
        // The first run loads the collator's and the decoders' data: not counted.
        loadAndSort(book, items);
        std::vector<double> runs;
        std::vector<double> sorts;
        for (int run = 0; run < 15; ++run) {
            double sorting = 0;
            runs.push_back(loadAndSort(book, items, &sorting));
            sorts.push_back(sorting);
        }
        std::printf("load and sort %d contacts, %s: median %.1f ms (sorting %.1f ms), p90 %.1f ms (target < 50 ms)\n",
                    int(items.size()), label, bench::median(runs), bench::median(sorts), bench::percentile(runs, 0.9));
    }
    std::vector<double> searches;
    qsizetype found = 0;
    // From one letter to a whole name, with accents, an organization's prefix and a text that none
    // of the made names contains. Eight queries of 20 runs give 160 samples.
    for (const char* query : {"a", "ma", "mart", "élo", "zzz", "société 12", "Lefèvre", "o"}) {
        for (int run = 0; run < 20; ++run) {
            QElapsedTimer timer;
            timer.start();
            // Adds up the matches of all the runs, so each query's matches count 20 times in the
            // printed total.
            found += ContactsStore::matching(QString::fromUtf8(query), items).size();
            searches.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    std::printf("search over %d contacts: median %.2f ms, p90 %.2f ms, max %.2f ms (target < 5 ms; %lld found)\n",
                int(items.size()), bench::median(searches), bench::percentile(searches, 0.9),
                *std::max_element(searches.begin(), searches.end()), static_cast<long long>(found));
    return 0;
}
