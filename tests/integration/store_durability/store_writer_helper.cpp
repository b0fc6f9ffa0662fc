// Writes the six settings in a loop through LocalStorageHive, as the settings screen would, until
// it is killed. Usage: store_writer_helper <directory> <generation>
//
// Prints "open" once the store is open, then "durable <round>" whenever every write up to that round
// has reached the database.
#include "store_durability_values.h"

#include "app/shared/localstorage/local_storage_hive.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: store_writer_helper <directory> <generation>\n");
        return 2;
    }
    const int generation = args[2].toInt();
    QTextStream out(stdout);

    LocalStorageHive store(args[1]);
    QObject::connect(&store, &LocalStorageHive::opened, &app, &QCoreApplication::quit);
    app.exec();
    if (!store.openError().isEmpty()) {
        std::fprintf(stderr, "store did not open: %s\n", qPrintable(store.openError()));
        return 1;
    }
    out << "open" << Qt::endl;

    for (int round = 1;; ++round) {
        for (const QString& key : storedurability::keys())
            (void)store.put(key, storedurability::valueFor(generation, round, key));
        // Let writes pile up between checkpoints so the kill also finds a queue of them.
        if (round % 4 == 0) {
            store.flush();
            out << "durable " << round << Qt::endl;
        }
        QCoreApplication::processEvents();
    }
}
