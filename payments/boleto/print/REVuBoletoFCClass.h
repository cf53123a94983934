#pragma once
// The printing component a boleto component is linked to: the print settings, the bank logo and
// the output file name, and the print and export operations that a print back end renders.

#include "payments/boleto/REVuBoletoTipos.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

class TREVuBoleto;

// A random password of 32 hexadecimal digits, from the system's random source.
std::string NovaSenhaProprietarioPdf();

// The base of the boleto print back ends. The boleto component and the print component refer to
// each other without owning; each clears the other's link when it is destroyed. The base renders
// nothing: its Imprimir operations run the checks every back end shares.
class TREVuBoletoFCClass {
public:
    TREVuBoletoFCClass() = default;
    TREVuBoletoFCClass(const TREVuBoletoFCClass&) = delete;
    TREVuBoletoFCClass& operator=(const TREVuBoletoFCClass&) = delete;
    // Unlinks from the boleto component, if any.
    virtual ~TREVuBoletoFCClass();

    // The print layout (a carnê limits the instalment numbers of the titles).
    TREVuBolLayOut LayOut = TREVuBolLayOut::lPadrao;
    TREVuBoletoFCFiltro Filtro = TREVuBoletoFCFiltro::fiNenhum;
    bool MostrarPreview = true;
    bool MostrarSetup = true;
    bool MostrarProgresso = true;
    // The producing software's name, written into the PDF's document information.
    std::string SoftwareHouse;
    std::string PrinterName;
    bool CalcularNomeArquivoPDFIndividual = true;
    // The password asked to open generated PDFs; empty: none. A protected PDF allows printing only.
    std::string PdfSenha;
    // The password that lifts the restrictions of a protected PDF (used only with PdfSenha). A new
    // random one for every component unless set; never equal to PdfSenha (GerarPDF refuses that).
    std::string PdfSenhaProprietario = NovaSenhaProprietarioPdf();
    bool AlterarEscalaPadrao = false;
    int NovaEscala = 96;
    std::string TituloPreview;
    double MargemInferior = 0, MargemSuperior = 0, MargemEsquerda = 0, MargemDireita = 0;
    // Supplies the bank logo (image bytes into PictureLogo) for bank NumeroBanco instead of the
    // logo folder.
    std::function<void(std::string& PictureLogo, int NumeroBanco)> OnObterLogo;
    // The index in ListadeBoletos of the one title to print or export; -1 for all titles.
    int IndiceImprimirIndividual = -1;

    // The linked boleto component, or nullptr.
    TREVuBoleto* REVuBoleto() const noexcept { return m_boleto; }
    // Links to `boleto` (nullptr unlinks), updating the component's side of the link too.
    void SetREVuBoleto(TREVuBoleto* boleto);

    // The copies printed; a negative value is stored as 0.
    int NumCopias() const noexcept { return m_numCopias; }
    void SetNumCopias(int value) noexcept { m_numCopias = value < 0 ? 0 : value; }

    // The folder of the bank logos: as assigned (trimmed, trailing "\" and "/" removed), or the
    // program's folder followed by "Logos" when none was assigned.
    std::string DirLogo() const;
    void SetDirLogo(const std::string& value);
    // The logo file of the selected bank: the logo folder, the bank number in three digits and
    // ".png" when that file exists, else ".bmp". Throws EREVuBoleto when no component is linked.
    std::string ArquivoLogo() const;
    // Puts the logo of bank `NumeroBanco` into `PictureLogo` (image bytes): through OnObterLogo
    // when set, else from ArquivoLogo when the file exists; otherwise leaves it unchanged.
    void CarregaLogo(std::string& PictureLogo, int NumeroBanco) const;

    // The output file name: the folder of the assigned name (the program's folder when it has
    // none) followed by its file part ("boleto" when it has none).
    std::string NomeArquivo() const;
    // Stores `value` trimmed.
    void SetNomeArquivo(const std::string& value);

    // Renders all titles, or the one at IndiceImprimirIndividual, by Filtro. The base only checks:
    // throws EREVuBoleto "Componente não está associado a REVuBoleto" or "Lista de Boletos está
    // vazia".
    virtual void Imprimir();
    // Renders a PDF into `AStream`. The base checks as Imprimir() and throws EREVuBoleto "Stream
    // não pode ser nulo" for a null stream.
    virtual void Imprimir(std::ostream* AStream);

    // Writes the PDF file of the titles and returns its name: the output name with ".pdf", or,
    // with IndiceImprimirIndividual >= 0 and CalcularNomeArquivoPDFIndividual, the output name
    // without extension + "_" + the digits of that title's NumeroDocumento + ".pdf" (the output
    // name is kept then). Filtro, MostrarPreview, MostrarSetup and PrinterName are restored, also
    // on failure. Throws EREVuBoleto "NomeArquivo não especificado", the link and empty-list
    // messages, and whatever the back end throws.
    std::string GerarPDF();
    // GerarPDF for the title at `AIndex` alone; IndiceImprimirIndividual is restored afterwards.
    std::string GerarPDF(int AIndex);
    // Writes the PDF into `AStream` through Imprimir(stream), restoring the settings afterwards.
    void GerarPDF(std::ostream* AStream);
    // GerarPDF(stream) for the title at `AIndex` alone.
    void GerarPDF(int AIndex, std::ostream* AStream);
    // Export to the output name with ".html" or ".jpg" (which the name keeps); the settings are
    // restored afterwards. Throws as GerarPDF.
    void GerarHTML();
    void GerarJPG();

protected:
    // Throws the link and empty-list failures of Imprimir.
    void ChecarImpressao() const;

private:
    friend class TREVuBoleto;
    std::string GerarArquivo(TREVuBoletoFCFiltro filtro, const std::string& extensao);

    TREVuBoleto* m_boleto = nullptr;
    int m_numCopias = 1;
    std::string m_dirLogo;
    std::string m_nomeArquivo;
};
