// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The type of the drive that holds a directory, as the lesson counts drive types:
// saving answers and writing the report are allowed from removable and fixed drives only.
namespace drive {

enum Type : int { Unknown = 0, Removable = 1, Fixed = 2, Network = 3, CdRom = 4, RamDisk = 5 };

// Whether the lesson writes files in a folder on such a drive: only on a removable or a
// fixed one, never on a RAM disk, a CD or a network folder.
constexpr bool savingAllowed(int type) { return type >= Removable && type <= Fixed; }

// Maps a mounted file system to a drive type: CD/DVD file systems are CD-ROMs, network
// file systems are network drives, tmpfs and ramfs are RAM disks, disk file systems are
// removable or fixed by their device, anything else is unknown.
Type typeOf(const QByteArray &fileSystemType, bool removableDevice);

// Whether a block device (such as "/dev/sdb1") is removable: a device the kernel marks
// removable, or one attached through USB. On Windows no path names such a device: false.
bool isRemovableDevice(const QByteArray &device);

// Maps the kind of drive that Windows gives for a volume (0 it cannot tell, 1 no such
// root folder, 2 removable, 3 fixed, 4 remote, 5 CD-ROM, 6 RAM disk) to a drive type:
// the same model, with the unknown and the missing both unknown.
Type typeOfWindowsDrive(unsigned kind);

// The drive type of the directory `path` on this machine: on Debian from its mounted
// file system and device, on Windows the system's own answer for its volume.
Type typeOfDirectory(const QString &path);

}  // namespace drive
