#pragma once
// What the bus thread is doing. The bus thread alone writes it; anyone may read it (the
// tests, a diagnostic view). A reply is awaited in WaitingReply (a command's) and in
// ModelQuery once the query was acknowledged (the model's); the other states pass within
// one step of the loop.

enum class TBusState {
    Idle,         // nothing under way: receiving, and a link check when one is due
    LinkPoll,     // polling the link: a link check, or the poll before a send
    ModelQuery,   // the model query (37) of a new link is sent, or its reply awaited
    Sending,      // writing the command frame taken from the slot
    WaitingAck,   // waiting for the station's acknowledgement of that frame
    WaitingReply, // acknowledged; waiting for the command's reply
};
