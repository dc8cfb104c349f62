// The sentences about files, the same on every system; the system's own wording of an
// error number comes from system_error_text.h.
#include "files/file_messages.h"

#include <cerrno>

#include "files/system_error_text.h"
#include "text/visible_text.h"

namespace varnel::file_messages {

namespace {

// The device's reason, or the likeliest one when it gave none.
std::string writeReason(std::string_view reason) {
    return reason.empty() ? std::string("the disk may be full") : std::string(reason);
}

// Integer division drops the remainder, so a cap of 1,572,864 bytes (one and a half MiB) reads "1
// MiB", and a cap under 1,048,576 bytes would read "0 MiB". Caps in whole mebibytes are shown
// exactly.
std::string mebibytes(std::size_t bytes) {
    return std::to_string(bytes / (1024 * 1024)) + " MiB";
}

}  // namespace

// Each text is a fragment with no capital and no full stop, because callers place it after a colon
// and add the stop themselves.
std::string reasonFor(int error) {
    switch (error) {
        case ENOSPC:
            return "the disk is full";
        case EFBIG:
            return "the size limit for files was reached";
        case EROFS:
            return "the file system is read-only";
        // Zero means that no error number was recorded. It is caught here so that the system is
        // not asked to describe an error that did not happen.
        case 0:
            return "no reason was given";
        default:
            return systemReason(error);
    }
}

Failure notFound(std::string_view path) {
    return {FailureKind::fileNotFound, "The file " + quotedText(path) + " does not exist."};
}

Failure isFolder(std::string_view path) {
    return {FailureKind::pathAccess, quotedText(path) + " is a folder, not a file."};
}

// The path opens the sentence here, as in isFolder, where the other messages begin with "The
// file", since what the name leads to is not a file in the ordinary sense.
Failure notRegularFile(std::string_view path) {
    return {FailureKind::pathAccess,
            quotedText(path) +
                " is not an ordinary file (it may be a device or a pipe), so it was "
                "not opened."};
}

Failure tooLarge(std::string_view path, std::size_t cap) {
    return {FailureKind::fileTooLarge, "The file " + quotedText(path) + " is larger than " +
                                           mebibytes(cap) +
                                           ", far more than any comet list, so it was not read."};
}

// The caller decides whether this counts as a refused permission; the error number is not examined
// for it. The flag changes only the failure's kind, while the sentence depends on the error alone.
Failure cannotOpen(std::string_view path, int error, bool permissionDenied) {
    return {permissionDenied ? FailureKind::permissionDenied : FailureKind::pathAccess,
            "The file " + quotedText(path) + " could not be opened: " + reasonFor(error) + ".",
            error};
}

Failure cannotRead(std::string_view path, int error) {
    return {FailureKind::pathAccess,
            "The file " + quotedText(path) + " could not be read: " + reasonFor(error) + ".",
            error};
}

// The sentence promises that nothing was changed, so this suits only failures that come before the
// target has been touched.
Failure cannotCreate(std::string_view path, int error, bool permissionDenied) {
    return {permissionDenied ? FailureKind::permissionDenied : FailureKind::pathAccess,
            "The file " + quotedText(path) + " could not be written: " + reasonFor(error) +
                ". Nothing was changed.",
            error};
}

// Both endings say that the target is as it was before the attempt, so a caller must not have
// written into the target itself. The failure carries no system error number; the overload below
// adds one.
Failure cannotWrite(std::string_view path, std::string_view reason, bool fileExisted) {
    return {
        FailureKind::writeFailed,
        "The file " + quotedText(path) + " could not be written: " + writeReason(reason) +
            (fileExisted ? ". The file on disk was left as it was." : ". No file was created.")};
}

Failure cannotWrite(std::string_view path, int error, bool fileExisted) {
    // The string from reasonFor selects the overload that takes a reason, so this is no recursion.
    // That temporary string lives until the call has returned, long enough for the view of it. As
    // reasonFor words zero too, an unknown error here reads "no reason was given" and not the
    // guess about a full disk.
    Failure failure = cannotWrite(path, reasonFor(error), fileExisted);
    failure.systemError = error;
    return failure;
}

Failure outputIsInput(std::string_view path) {
    return {FailureKind::pathAccess,
            "The file " + quotedText(path) +
                " is the element list being read; writing the comet file there would lose "
                "the list, so nothing was written."};
}

Failure readOnlyFile(std::string_view path) {
    return {FailureKind::permissionDenied,
            "The file " + quotedText(path) +
                " is read-only, so it was not replaced. Nothing was changed."};
}

// The folder named is the one that holds the link, which need not be the folder of the file itself
// when the link was met earlier on the path.
Failure plantedLink(std::string_view path, std::string_view link, std::string_view folder) {
    // The two names are compared as text, so the shorter wording appears only when the caller
    // passes the link spelled exactly as the path. Either wording must run on into " in " and the
    // folder's name.
    const std::string subject =
        link == path ? std::string("it is a symbolic link")
                     : "the symbolic link " + quotedText(link) + " on its way is one";
    return {FailureKind::permissionDenied,
            "The file " + quotedText(path) + " was not written: " + subject + " in " +
                quotedText(folder) +
                ", a folder where anyone may make files, and it belongs to neither you nor "
                "the folder's owner. Such a link is not followed (the system's rule for "
                "protected symbolic links), lest another user choose where this program "
                "writes. Nothing was changed."};
}

// The mode is put into the sentence as four octal digits, the way chmod takes it, so that the user
// can compare it with the file's own.
Failure cannotKeepPermissions(std::string_view path, unsigned mode, int error) {
    std::string octal = "0000";
    // Fills the digits from the right, three bits at a time, and leaves the leading 0 alone. For
    // mode 420 the low bits give 4, then 4, then 6, which makes "0644". The mode is a copy, so
    // shifting it away costs the caller nothing.
    for (int i = 3; i >= 1; --i, mode >>= 3U) {
        octal[static_cast<std::size_t>(i)] = static_cast<char>('0' + (mode & 7U));
    }
    return {FailureKind::writeFailed,
            "The file " + quotedText(path) +
                " was not replaced: the new file could not be given "
                "its permissions (" +
                octal + "): " + reasonFor(error) + ". The file was left as it was.",
            error};
}

Failure emptyFileName() {
    return {FailureKind::pathAccess,
            "No file name was given (it is empty), so nothing was "
            "written."};
}

// Here the name alone decides: the final slash marks a folder whether or not one exists there,
// unlike isFolder, which speaks of a folder that was found.
Failure namesFolder(std::string_view path) {
    return {FailureKind::pathAccess,
            quotedText(path) +
                " ends in \"/\", so it names a folder, not a file to write; "
                "nothing was written."};
}

namespace {

// Chooses the sentence by error number for cannotPrepareWrite, which then stores the number in the
// result. Most branches therefore leave it out.
Failure preparing(std::string_view path, std::string_view folder, int error, bool replacing) {
    const std::string file = "The file " + quotedText(path);
    // Worded to stand in the middle of a sentence, before "does not exist", "must be writable" or
    // "is not writable". A bare file name has "." as its folder, which would tell a user little.
    const std::string inFolder =
        folder == "." ? std::string("the current folder") : "its folder " + quotedText(folder);
    switch (error) {
        case ELOOP:
            return {FailureKind::pathAccess,
                    file +
                        " could not be written: it is a symbolic link that leads round in a "
                        "loop (too many levels of symbolic links). Nothing was changed."};
        case ENOENT:
            return {FailureKind::pathAccess,
                    file + " could not be written: " + inFolder + " does not exist."};
        case EACCES:
        case EPERM:
            // An existing file can be writable itself and still fail here, since it is the folder
            // that must accept the new file. The sentence explains this, or the user would look at
            // the wrong permissions.
            if (replacing) {
                return {FailureKind::permissionDenied,
                        file +
                            " could not be replaced: a file is replaced by writing a new one "
                            "beside it, so " +
                            inFolder +
                            " must be writable, and it is not. The file was left "
                            "as it was."};
            }
            return {FailureKind::permissionDenied,
                    file + " could not be created: " + inFolder + " is not writable."};
        case EROFS:
            return {FailureKind::pathAccess,
                    file +
                        " could not be written: it is on a file system that is mounted "
                        "read-only. Nothing was changed."};
        default:
            // The flag can be false because both permission errors, EACCES and EPERM, were dealt
            // with above.
            return cannotCreate(path, error, false);
    }
}

}  // namespace

Failure cannotPrepareWrite(std::string_view path, std::string_view folder, int error,
                           bool replacing) {
    Failure failure = preparing(path, folder, error, replacing);
    // Set in one place for all branches, so a case added to preparing need not remember it. For
    // the default branch it repeats the same value.
    failure.systemError = error;
    return failure;
}

Failure tooManyFiles() {
    return {FailureKind::tooManyFiles, "Too many files are open; close one and try again."};
}

// One sentence serves both uses; only a write adds that the file was left as it was, since a read
// could not have altered it.
Failure openInAnotherProgram(std::string_view path, bool writing) {
    return {FailureKind::permissionDenied,
            "The file " + quotedText(path) + " is open in another program, so it could not be " +
                (writing ? "replaced" : "read") + ". Close it there and try again." +
                (writing ? " The file was left as it was." : "")};
}

Failure forbiddenName(std::string_view path) {
    return {FailureKind::badFileName,
            quotedText(path) +
                " cannot name a file on Windows: a name may not be a device's (CON, PRN, AUX, "
                "NUL, COM1 to COM9, LPT1 to LPT9), hold any of < > : \" | ? * but the colon "
                "after a drive letter, or end in a dot or a space. Nothing was changed."};
}

Failure cannotWriteStandardOutput(std::string_view what, int error) {
    return {FailureKind::writeFailed,
            std::string(what) +
                " could not be written to the standard output: " + reasonFor(error) + ".",
            error};
}

// NumberedFiles also gives this answer for a number outside 1 to 255, so 0 or 256 is reported as
// not free as well.
Failure fileNumberNotFree(std::int32_t number) {
    return {FailureKind::tooManyFiles, "File number " + std::to_string(number) + " is not free."};
}

Failure standardInputTooLarge(std::size_t cap) {
    return {FailureKind::fileTooLarge, "The standard input holds more than " + mebibytes(cap) +
                                           ", far more than any comet list, so it was not read."};
}

Failure cannotReadStandardInput(int error) {
    return {FailureKind::pathAccess,
            "The standard input could not be read: " + reasonFor(error) + ".", error};
}

}  // namespace varnel::file_messages
