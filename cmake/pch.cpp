// Only carries the areas' precompiled header.
