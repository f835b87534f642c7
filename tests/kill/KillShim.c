// Preloaded into the game by scripts/kill-test: counts the calls that change files in one folder
// (the data folder) and kills the process with SIGKILL right after the chosen one, as a crash or
// a killed app would stop it there.
//
//   VANTILE_KILL_DIR   the folder whose files count (absolute; nothing counts without it)
//   VANTILE_KILL_AT    the call to stop after, from 1; 0 or unset: count only
//   VANTILE_KILL_TORN  when 1 and the chosen call is a write: write only the first half, then die
//   VANTILE_KILL_LOG   a file each counted call is appended to as "N call path"
//
// Counted: open for writing, write, pwrite, ftruncate, fsync, fdatasync, rename, link, unlink,
// mkdir.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

static char folder[PATH_MAX];
static size_t folderLength;
static long killAt;
static int torn;
static int logFd = -1;
static long counted;
static int ready;

static void *Real(const char *name) { return dlsym(RTLD_NEXT, name); }

static void Setup(void) {
    if (__atomic_load_n(&ready, __ATOMIC_ACQUIRE)) return;
    const char *dir = getenv("VANTILE_KILL_DIR");
    if (dir && dir[0] == '/' && realpath(dir, folder)) folderLength = strlen(folder);
    const char *at = getenv("VANTILE_KILL_AT");
    killAt = at ? strtol(at, NULL, 10) : 0;
    const char *t = getenv("VANTILE_KILL_TORN");
    torn = t && t[0] == '1';
    const char *log = getenv("VANTILE_KILL_LOG");
    if (log && log[0]) {
        int (*realOpen)(const char *, int, ...) = (int (*)(const char *, int, ...))Real("open");
        logFd = realOpen(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    }
    __atomic_store_n(&ready, 1, __ATOMIC_RELEASE);
}

// Whether an absolute or relative path names something inside the folder. Relative paths are
// taken from the working directory; the file itself need not exist yet.
static int InFolder(const char *path) {
    if (!folderLength || !path) return 0;
    char full[PATH_MAX];
    int length;
    if (path[0] == '/') {
        length = snprintf(full, sizeof full, "%s", path);
    } else {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd)) return 0;
        length = snprintf(full, sizeof full, "%s/%s", cwd, path);
    }
    if (length < 0 || (size_t)length >= sizeof full) return 0;
    // The folder given may be reached through links: compare the resolved parent as well.
    char parent[PATH_MAX], resolved[PATH_MAX];
    memcpy(parent, full, (size_t)length + 1);
    char *slash = strrchr(parent, '/');
    if (slash && slash != parent) *slash = '\0';
    const char *candidates[2] = {full, realpath(parent, resolved) ? resolved : NULL};
    for (int i = 0; i < 2; ++i) {
        const char *c = candidates[i];
        if (c && strncmp(c, folder, folderLength) == 0 && (c[folderLength] == '/' || c[folderLength] == '\0'))
            return 1;
    }
    return 0;
}

static int FdInFolder(int fd, char *path, size_t size) {
    if (!folderLength || fd < 0) return 0;
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, size - 1);
    if (n <= 0) return 0;
    path[n] = '\0';
    return strncmp(path, folder, folderLength) == 0 &&
           (path[folderLength] == '/' || path[folderLength] == '\0');
}

// Counts one call; true when it is the one to stop after.
static int Count(const char *call, const char *path) {
    const long n = __atomic_add_fetch(&counted, 1, __ATOMIC_SEQ_CST);
    if (logFd >= 0) {
        char line[PATH_MAX + 64];
        const int len = snprintf(line, sizeof line, "%ld %s %s\n", n, call, path ? path : "");
        ssize_t (*realWrite)(int, const void *, size_t) =
            (ssize_t(*)(int, const void *, size_t))Real("write");
        if (len > 0) (void)!realWrite(logFd, line, (size_t)len < sizeof line ? (size_t)len : sizeof line - 1);
    }
    return killAt > 0 && n == killAt;
}

static void Die(void) {
    kill(getpid(), SIGKILL);
    for (;;) pause();
}

static int WritesFile(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

static int OpenCommon(const char *name, int dirfd, const char *path, int flags, mode_t mode) {
    Setup();
    int fd;
    if (dirfd == AT_FDCWD && strcmp(name, "openat") != 0) {
        int (*real)(const char *, int, ...) = (int (*)(const char *, int, ...))Real(name);
        fd = real(path, flags, mode);
    } else {
        int (*real)(int, const char *, int, ...) = (int (*)(int, const char *, int, ...))Real(name);
        fd = real(dirfd, path, flags, mode);
    }
    if (WritesFile(flags) && (dirfd == AT_FDCWD || path[0] == '/') && InFolder(path) && Count(name, path))
        Die();
    return fd;
}

static mode_t ModeArg(int flags, va_list ap) {
    return (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(ap, int) : 0;
}

int open(const char *path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = ModeArg(flags, ap);
    va_end(ap);
    return OpenCommon("open", AT_FDCWD, path, flags, mode);
}

int open64(const char *path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = ModeArg(flags, ap);
    va_end(ap);
    return OpenCommon("open64", AT_FDCWD, path, flags, mode);
}

int openat(int dirfd, const char *path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const mode_t mode = ModeArg(flags, ap);
    va_end(ap);
    return OpenCommon("openat", dirfd, path, flags, mode);
}

ssize_t write(int fd, const void *buffer, size_t size) {
    Setup();
    ssize_t (*real)(int, const void *, size_t) = (ssize_t(*)(int, const void *, size_t))Real("write");
    char path[PATH_MAX];
    if (fd == logFd || !FdInFolder(fd, path, sizeof path)) return real(fd, buffer, size);
    const long next = __atomic_load_n(&counted, __ATOMIC_SEQ_CST) + 1;
    if (torn && killAt > 0 && next == killAt && size > 1) {
        (void)!real(fd, buffer, size / 2);
        Count("write-torn", path);
        Die();
    }
    const ssize_t n = real(fd, buffer, size);
    if (Count("write", path)) Die();
    return n;
}

ssize_t pwrite(int fd, const void *buffer, size_t size, off_t offset) {
    Setup();
    ssize_t (*real)(int, const void *, size_t, off_t) =
        (ssize_t(*)(int, const void *, size_t, off_t))Real("pwrite");
    const ssize_t n = real(fd, buffer, size, offset);
    char path[PATH_MAX];
    if (FdInFolder(fd, path, sizeof path) && Count("pwrite", path)) Die();
    return n;
}

static int FdCall(const char *name, int fd) {
    Setup();
    int (*real)(int) = (int (*)(int))Real(name);
    const int r = real(fd);
    char path[PATH_MAX];
    if (FdInFolder(fd, path, sizeof path) && Count(name, path)) Die();
    return r;
}

int fsync(int fd) { return FdCall("fsync", fd); }
int fdatasync(int fd) { return FdCall("fdatasync", fd); }

int ftruncate(int fd, off_t length) {
    Setup();
    int (*real)(int, off_t) = (int (*)(int, off_t))Real("ftruncate");
    const int r = real(fd, length);
    char path[PATH_MAX];
    if (FdInFolder(fd, path, sizeof path) && Count("ftruncate", path)) Die();
    return r;
}

int rename(const char *from, const char *to) {
    Setup();
    int (*real)(const char *, const char *) = (int (*)(const char *, const char *))Real("rename");
    const int inside = InFolder(from) || InFolder(to);
    const int r = real(from, to);
    if (inside && Count("rename", to)) Die();
    return r;
}

int unlink(const char *path) {
    Setup();
    int (*real)(const char *) = (int (*)(const char *))Real("unlink");
    const int inside = InFolder(path);
    const int r = real(path);
    if (inside && Count("unlink", path)) Die();
    return r;
}

int mkdir(const char *path, mode_t mode) {
    Setup();
    int (*real)(const char *, mode_t) = (int (*)(const char *, mode_t))Real("mkdir");
    const int r = real(path, mode);
    if (InFolder(path) && Count("mkdir", path)) Die();
    return r;
}

int link(const char *from, const char *to) {
    Setup();
    int (*real)(const char *, const char *) = (int (*)(const char *, const char *))Real("link");
    const int r = real(from, to);
    if (InFolder(to) && Count("link", to)) Die();
    return r;
}
