// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/drive_type.h"

#include <QDir>
#include <QStorageInfo>
#include <QTest>

class DriveTypeTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void mapsFileSystems_data() {
    QTest::addColumn<QByteArray>("fileSystem");
    QTest::addColumn<bool>("removableDevice");
    QTest::addColumn<int>("type");
    QTest::newRow("cd") << QByteArray("iso9660") << false << int(drive::CdRom);
    QTest::newRow("dvd") << QByteArray("udf") << true << int(drive::CdRom);
    QTest::newRow("nfs") << QByteArray("nfs4") << false << int(drive::Network);
    QTest::newRow("windows share") << QByteArray("cifs") << false << int(drive::Network);
    QTest::newRow("sshfs") << QByteArray("fuse.sshfs") << false << int(drive::Network);
    QTest::newRow("tmpfs") << QByteArray("tmpfs") << false << int(drive::RamDisk);
    QTest::newRow("ramfs") << QByteArray("ramfs") << false << int(drive::RamDisk);
    QTest::newRow("usb stick") << QByteArray("vfat") << true << int(drive::Removable);
    QTest::newRow("usb stick with ntfs") << QByteArray("fuseblk") << true << int(drive::Removable);
    QTest::newRow("usb stick with exfat") << QByteArray("exfat") << true << int(drive::Removable);
    QTest::newRow("hard disk") << QByteArray("ext4") << false << int(drive::Fixed);
    QTest::newRow("fat partition on the disk") << QByteArray("vfat") << false << int(drive::Fixed);
    QTest::newRow("container root") << QByteArray("overlay") << false << int(drive::Fixed);
    QTest::newRow("upper case name") << QByteArray("EXT4") << false << int(drive::Fixed);
    QTest::newRow("proc") << QByteArray("proc") << false << int(drive::Unknown);
    QTest::newRow("nothing") << QByteArray() << false << int(drive::Unknown);
  }
  void mapsFileSystems() {
    QFETCH(QByteArray, fileSystem);
    QFETCH(bool, removableDevice);
    QFETCH(int, type);
    QCOMPARE(int(drive::typeOf(fileSystem, removableDevice)), type);
  }

  // Windows' own kinds of drive: the same model, as the system gives it.
  void mapsWindowsDrives_data() {
    QTest::addColumn<uint>("kind");
    QTest::addColumn<int>("type");
    QTest::newRow("it cannot tell") << 0U << int(drive::Unknown);
    QTest::newRow("no such root folder") << 1U << int(drive::Unknown);
    QTest::newRow("a USB stick") << 2U << int(drive::Removable);
    QTest::newRow("the hard disk") << 3U << int(drive::Fixed);
    QTest::newRow("a network share") << 4U << int(drive::Network);
    QTest::newRow("a CD") << 5U << int(drive::CdRom);
    QTest::newRow("a RAM disk") << 6U << int(drive::RamDisk);
    QTest::newRow("beyond") << 7U << int(drive::Unknown);
  }
  void mapsWindowsDrives() {
    QFETCH(uint, kind);
    QFETCH(int, type);
    QCOMPARE(int(drive::typeOfWindowsDrive(kind)), type);
  }

  void devicesThatAreNotBlockDevicesAreNotRemovable() {
    QVERIFY(!drive::isRemovableDevice("tmpfs"));
    QVERIFY(!drive::isRemovableDevice("/dev/no-such-device"));
    QVERIFY(!drive::isRemovableDevice(""));
  }

  // The system's own answer for a folder on this machine. Under Wine, tools/windows-test.sh
  // gives the prefix a drive of each kind (D: a CD, R: a share, S: a stick, T: a RAM disk),
  // as Wine's drive settings allow; a drive that is not there is left out.
  void theSystemNamesTheDriveOfAFolder_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("type");
#ifdef Q_OS_WIN
    QTest::newRow("the system drive") << QDir::tempPath() << int(drive::Fixed);
    QTest::newRow("a CD") << "D:/" << int(drive::CdRom);
    QTest::newRow("a network share") << "R:/" << int(drive::Network);
    QTest::newRow("a USB stick") << "S:/" << int(drive::Removable);
    QTest::newRow("a folder on a USB stick") << "S:/" << int(drive::Removable);
    QTest::newRow("a RAM disk") << "T:/" << int(drive::RamDisk);
#else
    QTest::newRow("a RAM disk") << "/dev/shm" << int(drive::RamDisk);
#endif
  }
  void theSystemNamesTheDriveOfAFolder() {
    QFETCH(QString, folder);
    QFETCH(int, type);
    if (!QDir(folder).exists()) QSKIP(qPrintable(folder + " is not on this machine"));
#ifndef Q_OS_WIN
    const QStorageInfo storage(folder);
    if (!storage.isValid() || storage.fileSystemType() != "tmpfs") QSKIP(qPrintable(folder + " is not a tmpfs here"));
#endif
    QString path = folder;
    if (QString::fromLatin1(QTest::currentDataTag()).startsWith("a folder")) {
      path = folder + "урок/Velmo";
      QVERIFY(QDir().mkpath(path));
    }
    QCOMPARE(int(drive::typeOfDirectory(path)), type);
  }
};

QTEST_GUILESS_MAIN(DriveTypeTest)
#include "drive_type_test.moc"
