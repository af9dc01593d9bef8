#pragma once

// Takes picture files into the product image list on a pool of threads. Every file is decoded and scaled to 70 x 70
// at once on the pool; the results are handed over on the caller's thread in the order of the files, each as soon
// as it and every file before it are done. The first file that cannot be read ends the import: the files after it
// are dropped whether or not they were decoded, as a one-at-a-time import would never have reached them.

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QThreadPool;

struct ImportedPicture
{
    QImage picture;    // null when the file could not be read
    QString errorText; // the reader's description of the failure
};

class PictureImport : public QObject
{
    Q_OBJECT

public:
    // pool: where the files are decoded; when none is given, a pool of the import's own with a thread for every core
    // but one. Qt paints on its global pool too: an import there left the window unanswered for a second.
    explicit PictureImport(QStringList fileNames, QThreadPool* pool = nullptr, QObject* parent = nullptr);
    // Stops what has not started. What has goes on to its end unwatched and is dropped: a worker stuck in a read
    // (a picture on a stalled network share) never holds up the window that ends the import.
    ~PictureImport() override;

    // Starts decoding. The signals follow on this object's thread, from its event loop.
    void start();
    // Hands over nothing more; finished follows at once. Pictures already handed over stay the caller's.
    void cancel();
    bool isFinished() const { return done; }

signals:
    // File index (0-based, in the order given) became this entry of the list.
    void pictureReady(int index, const QImage& picture);
    // File index could not be read; nothing after it is handed over.
    void failed(int index, const QString& fileName, const QString& errorText);
    void finished();

private:
    void handOverReady();
    void finish();

    QStringList fileNames;
    std::unique_ptr<QThreadPool> ownPool;
    QThreadPool* pool;
    QFutureWatcher<ImportedPicture> watcher;
    int next = 0;
    bool done = false;
    bool handingOver = false;
};
