// The JavaScript side of runtime/platform/web_system/: running a thread's
// entry with its arithmetic traps caught. Any thread.
mergeInto(LibraryManager.library, {
  web_call_catching_arithmetic_trap: function(entry) {
    var stack = stackSave();
    try {
      {{{ makeDynCall('v', 'entry') }}}();
      return 0;
    } catch (e) {
      if (e instanceof WebAssembly.RuntimeError && /divide by zero|remainder by zero|integer overflow/.test(e.message)) {
        stackRestore(stack);
        return 1;
      }
      throw e;
    }
  },
});
