"""The local server of the online mode: passport, HTTP game server and TCP game server, on loopback only."""
