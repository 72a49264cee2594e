// Linked into the wholly static tpd only, with
//   -Wl,--wrap=__register_frame_info -Wl,--wrap=__deregister_frame_info
// The start files of a static program hand the whole unwind table to
// libgcc, which then decodes and sorts every one of its frame entries at the
// first throw: about a millisecond, and every end of the dialogue (end of
// input, a signal, a guard) is a throw. With the hand-over turned away here,
// libgcc finds a frame the way it does in a dynamically linked program:
// through dl_iterate_phdr and the binary-search index of PT_GNU_EH_FRAME,
// which the link writes with --eh-frame-hdr. A throw that found no frame
// would end the program in std::terminate, which the end-of-input tests of
// the real binary would show.

extern "C" void __wrap___register_frame_info(const void*, void*) {}

extern "C" void* __wrap___deregister_frame_info(const void*) { return nullptr; }
