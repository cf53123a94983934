// The groups of the other document contents, modes and kinds of document: earlier documents,
// dangerous goods, new vehicles, globalised and linked services, the CT-e OS's service, references,
// insurance and GTV-e, the complement and annulment, the GTV-e's own groups, the simplified CT-e's
// deliveries, the modes other than road and the IBS/CBS group. The frame already calls each where its
// document places it; until each is written here it adds nothing, and the document goes without it.
#include "fiscal/cte/xml/REVuCTeXmlWriter.h"

namespace cte {

void TCTeXmlWriter::GerarDocAnt(xml::TXmlNode) {}
void TCTeXmlWriter::GerarSeg(xml::TXmlNode) {}
void TCTeXmlWriter::GerarPeri(xml::TXmlNode) {}
void TCTeXmlWriter::GerarVeicNovos(xml::TXmlNode) {}
void TCTeXmlWriter::GerarInfGlobalizado(xml::TXmlNode) {}
void TCTeXmlWriter::GerarInfServVinc(xml::TXmlNode) {}
void TCTeXmlWriter::GerarInfServico(xml::TXmlNode) {}
void TCTeXmlWriter::GerarInfDocRef(xml::TXmlNode) {}
void TCTeXmlWriter::GerarInfGTVe(xml::TXmlNode) {}
void TCTeXmlWriter::GerarInfCteComp(xml::TXmlNode) {}
void TCTeXmlWriter::GerarInfCteAnu(xml::TXmlNode) {}
void TCTeXmlWriter::GerarOrigem(xml::TXmlNode) {}
void TCTeXmlWriter::GerarDestino(xml::TXmlNode) {}
void TCTeXmlWriter::GerarDetGTV(xml::TXmlNode) {}
void TCTeXmlWriter::GerarDet(xml::TXmlNode) {}
void TCTeXmlWriter::GerarRodoOS(xml::TXmlNode) {}
void TCTeXmlWriter::GerarAereo(xml::TXmlNode, const TAereo&) {}
void TCTeXmlWriter::GerarAquav(xml::TXmlNode, const TAquav&) {}
void TCTeXmlWriter::GerarFerrov(xml::TXmlNode) {}
void TCTeXmlWriter::GerarDuto(xml::TXmlNode) {}
void TCTeXmlWriter::GerarMultimodal(xml::TXmlNode) {}
void TCTeXmlWriter::GerarIBSCBS(xml::TXmlNode) {}

}  // namespace cte
