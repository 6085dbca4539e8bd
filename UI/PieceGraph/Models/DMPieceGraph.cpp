/*
 * Registers the record of one piece, which holds only public data.
 */
#include "UI/PieceGraph/Models/DMPieceGraph.h"

BASE_REGISTER_CLASS(DMPieceGraph, base::Object)
