// Procedures that NET_Poll calls when their time has come.

#pragma once

struct poll_procedure_t {
    poll_procedure_t* next;
    double nextTime;
    void (*procedure)(void* arg);
    void* arg;
};

// The record is linked, not copied. It runs once, ahead of others due at the same time, and may schedule itself again.
void SchedulePollProcedure(poll_procedure_t& poll, double delay_seconds);
