/*
 * Defines the shared control values in their starting state: nothing pending, paused or ended, and
 * no window yet.
 */
#include "runtime/base/control.h"

std::atomic<std::int32_t> event_pending{0};
std::atomic<std::int32_t> pending_error{0};
std::atomic<std::uint8_t> program_paused{0};
std::atomic<std::uint8_t> stop_requested{0};
std::atomic<std::uint8_t> program_ended{0};
std::atomic<std::uint32_t> exit_request{0};
std::atomic<std::int32_t> exit_handled_by_program{0};
std::atomic<std::uint32_t> stopped_threads{0};
std::atomic<std::int32_t> exit_code{0};
std::atomic<std::uint32_t> display_tick{0};
// The one value that starts switched on: frames are built automatically until the program changes
// the mode.
std::atomic<auto_display_mode> auto_display{auto_display_mode::on};
std::atomic<display_lock_state> display_lock{display_lock_state::free};
std::atomic<bool> page_structure_changed{false};
std::atomic<std::int32_t> full_screen_steps_requested{0};
std::atomic<bool> display_thread_started{false};
std::atomic<bool> window_exists{false};
std::atomic<bool> window_hidden{false};
std::atomic<program_box> program_thread_box{program_box::none};
std::atomic<std::int32_t> open_message_boxes{0};

// A plain integer is enough, as only the program thread uses it.
std::int32_t retry_statement = 0;
