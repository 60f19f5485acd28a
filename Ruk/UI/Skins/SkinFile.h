#pragma once
// The stored form of a skin: XML text, one element per resource.
//
//   <TRukRootResourceCollectionImpl>
//     <Item ID="Labels.Colors.Text" ResourceClassName="TRukResourceColor"
//           Resource.ID="Common.Colors.Text" Resource.Value="claBlack"/>
//     <Item ID="Buttons.Textures.Button" ResourceClassName="Texture"
//           Resource.Data="(base64 of the skin image set)"/>
//   </TRukRootResourceCollectionImpl>
//
// Every property of a resource is an attribute named "Resource." and the
// property's name. A class name may be given without its "TRukResource"
// prefix; any other class fails with "The %s is not valid resource".
#include "Ruk/Base/Exceptions.h"
#include "Ruk/Base/Streams.h"
#include "Ruk/UI/Skins/ResourceCollection.h"

class ERukSkinFileError : public ERukException {
 public:
  using ERukException::ERukException;
};

// Appends the file's items to the collection (inside one update).
void rukReadSkinFile(TRukStream& stream, TRukResourceCollection& collection);
// Writes every item of the collection as UTF-8 XML text.
void rukWriteSkinFile(TRukResourceCollection& collection, TRukStream& stream);
