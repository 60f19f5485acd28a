#pragma once
// Loaders of the binary document forms, called after their magic was read.
// Counts and lengths are checked against what the stream still holds before
// anything is allocated: damage fails with the stream read error.
#include "Ruk/Base/Streams.h"

class TRukXMLNode;

void rukXMLLoadSXML(TRukStream& stream, TRukXMLNode& document);
void rukXMLLoadBXML(TRukStream& stream, TRukXMLNode& document);
