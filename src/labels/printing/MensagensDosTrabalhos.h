#pragma once

namespace desossa::labels {

// Label jobs show their messages in the standard message window, on the
// screen thread, through the module's guarded path.
void instalaMensagensDosTrabalhos();
// Module exit, once the jobs have ended: messages not shown yet are dropped.
void retiraMensagensDosTrabalhos();

} // namespace desossa::labels
