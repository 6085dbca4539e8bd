// Translation unit that carries the shared test precompiled header.
