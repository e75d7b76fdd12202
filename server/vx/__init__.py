"""Reference game server for Vantorix: wire envelope, accounts, boards, faults, stand-ins."""
