// Preloaded into the game (LD_PRELOAD) by bench/game_slow_display.sh: notes
// every wait for an answer of the X server, that is every reply waited for
// through libxcb (Xlib's replies and the GL library's alike) and every
// connection's set-up. Each wait is one line in the file named by
// REPLY_WAIT_LOG:
//   <start µs> <end µs> <who> <thread> <offset>
// on the machine's monotonic clock. <who> is the first caller outside the X
// libraries: "runtime" (the game's executable), "freeglut", "gl" (the GL
// library and its driver) or the library's name; <offset> is that caller's
// address in its file, for addr2line.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct xcb_connection_t xcb_connection_t;
typedef struct xcb_generic_error_t xcb_generic_error_t;
typedef struct xcb_auth_info_t xcb_auth_info_t;

static int log_fd = -1;
static pthread_once_t log_once = PTHREAD_ONCE_INIT;

static void open_log(void) {
  const char* path = getenv("REPLY_WAIT_LOG");
  if (path) log_fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

static int64_t now_us(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (int64_t)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

static int is_x_library(const char* path) {
  const char* base = strrchr(path, '/');
  base = base ? base + 1 : path;
  return strncmp(base, "libxcb", 6) == 0 || strncmp(base, "libX11", 6) == 0 || strncmp(base, "libXext", 7) == 0 ||
         strncmp(base, "libXau", 6) == 0 || strncmp(base, "libXdmcp", 8) == 0 || strstr(base, "reply_wait_counter");
}

static void note(int64_t start_us) {
  pthread_once(&log_once, open_log);
  if (log_fd < 0) return;
  const int64_t end_us = now_us();
  void* frames[48];
  const int count = backtrace(frames, 48);
  const char* who = "unknown";
  uintptr_t offset = 0;
  char exe[512] = "";
  const ssize_t exe_length = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (exe_length > 0) exe[exe_length] = '\0';
  for (int i = 1; i < count; ++i) {
    Dl_info info;
    if (!dladdr(frames[i], &info) || !info.dli_fname || is_x_library(info.dli_fname)) continue;
    offset = (uintptr_t)frames[i] - (uintptr_t)info.dli_fbase;
    const char* base = strrchr(info.dli_fname, '/');
    base = base ? base + 1 : info.dli_fname;
    if (strcmp(info.dli_fname, exe) == 0 || info.dli_fname[0] == '\0')
      who = "runtime";
    else if (strstr(base, "glut"))
      who = "freeglut";
    else if (strstr(base, "GL") || strstr(base, "gallium") || strstr(base, "dri") || strstr(base, "glapi"))
      who = "gl";
    else
      who = base;
    break;
  }
  char thread[32] = "";
  pthread_getname_np(pthread_self(), thread, sizeof thread);
  char line[256];
  const int length = snprintf(line, sizeof line, "%lld %lld %s %s 0x%lx\n", (long long)start_us, (long long)end_us,
                              who, thread[0] ? thread : "-", (unsigned long)offset);
  if (length > 0) (void)!write(log_fd, line, (size_t)length);
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

// One entry may call another (xcb_wait_for_reply goes through
// xcb_wait_for_reply64, xcb_connect through the entry with the auth info):
// one wait is noted once, by the outermost.
static __thread int waiting = 0;

void* xcb_wait_for_reply(xcb_connection_t* c, unsigned int request, xcb_generic_error_t** e) {
  const int64_t start = now_us();
  ++waiting;
  void* reply = NEXT(xcb_wait_for_reply)(c, request, e);
  if (--waiting == 0) note(start);
  return reply;
}

void* xcb_wait_for_reply64(xcb_connection_t* c, uint64_t request, xcb_generic_error_t** e) {
  const int64_t start = now_us();
  ++waiting;
  void* reply = NEXT(xcb_wait_for_reply64)(c, request, e);
  if (--waiting == 0) note(start);
  return reply;
}

xcb_connection_t* xcb_connect(const char* name, int* screen) {
  const int64_t start = now_us();
  ++waiting;
  xcb_connection_t* c = NEXT(xcb_connect)(name, screen);
  if (--waiting == 0) note(start);
  return c;
}

xcb_connection_t* xcb_connect_to_display_with_auth_info(const char* name, xcb_auth_info_t* auth, int* screen) {
  const int64_t start = now_us();
  ++waiting;
  xcb_connection_t* c = NEXT(xcb_connect_to_display_with_auth_info)(name, auth, screen);
  if (--waiting == 0) note(start);
  return c;
}
