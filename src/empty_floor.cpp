// Stands in for a floor of the game that has no code yet.
