#include "fiscal/mdfe/model/REVuMDFeClasses.h"

namespace mdfe {

// The processed manifest's builder places the namespace attribute as it is given.
TMDFe::TMDFe() : procMDFe("3.00", "xmlns=\"" + std::string(kMDFeNamespace) + "\"", "mdfeProc", "MDFe") {}

// Out of line, so that the tree's destruction is compiled once.
TMDFe::~TMDFe() = default;

}  // namespace mdfe
