// Preloaded into a program under test: makes one step on the program's
// temporary file (a name holding "/.tarvik-", not a backup copy) fail or
// wait.
//
//   TARVIK_SHIM_FAIL=fsync|close|rename  that call fails with EIO (close
//                                         closes the file first)
//   TARVIK_SHIM_HOLD=FOLDER              fsync of the temporary file writes a
//                                         line into the FIFO FOLDER/held, then
//                                         waits until a byte arrives through
//                                         the FIFO FOLDER/release

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace {

int isTemporaryName(const char *name)
{
    return name && strstr(name, "/.tarvik-") && !strstr(name, ".tarvik-backup-");
}

int isTemporaryFile(int fd)
{
    char link[64];
    char name[PATH_MAX + 1];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, name, PATH_MAX);
    if (length < 0)
        return 0;
    name[length] = '\0';
    return isTemporaryName(name);
}

int failing(const char *step)
{
    const char *which = getenv("TARVIK_SHIM_FAIL");
    return which && strcmp(which, step) == 0;
}

void hold(void)
{
    const char *folder = getenv("TARVIK_SHIM_HOLD");
    if (!folder)
        return;
    char held[PATH_MAX];
    char release[PATH_MAX];
    snprintf(held, sizeof held, "%s/held", folder);
    snprintf(release, sizeof release, "%s/release", folder);
    const int out = open(held, O_WRONLY);
    if (out >= 0) {
        (void)!write(out, "held\n", 5);
        close(out);
    }
    const int in = open(release, O_RDONLY);
    if (in >= 0) {
        char byte;
        while (read(in, &byte, 1) < 0 && errno == EINTR) {
        }
        close(in);
    }
}

} // namespace

extern "C" {

int fsync(int fd)
{
    static int (*real)(int);
    if (!real)
        real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    if (isTemporaryFile(fd)) {
        if (failing("fsync")) {
            errno = EIO;
            return -1;
        }
        hold();
    }
    return real(fd);
}

int close(int fd)
{
    static int (*real)(int);
    if (!real)
        real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "close"));
    const int temporary = failing("close") && isTemporaryFile(fd);
    const int result = real(fd);
    if (temporary && result == 0) {
        errno = EIO;
        return -1;
    }
    return result;
}

int rename(const char *from, const char *to) noexcept
{
    static int (*real)(const char *, const char *);
    if (!real)
        real = reinterpret_cast<int (*)(const char *, const char *)>(dlsym(RTLD_NEXT, "rename"));
    if (failing("rename") && isTemporaryName(from)) {
        errno = EIO;
        return -1;
    }
    return real(from, to);
}

} // extern "C"
