// Keeps a target that has no sources of its own buildable.
