// The frame loop (written next).
namespace vt {}
