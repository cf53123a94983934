#include "payments/boleto/print/REVuBoletoFCClass.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"

#include "platform/crypto/Digest.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cstdio>

std::string NovaSenhaProprietarioPdf() { return crypto::ToHex(crypto::RandomBytes(16)); }

TREVuBoletoFCClass::~TREVuBoletoFCClass() { SetREVuBoleto(nullptr); }

void TREVuBoletoFCClass::SetREVuBoleto(TREVuBoleto* boleto) {
    if (boleto == m_boleto) return;
    if (boleto) {
        boleto->SetREVuBoletoFC(this);  // links both sides
        return;
    }
    TREVuBoleto* antigo = m_boleto;
    m_boleto = nullptr;
    if (antigo) antigo->SetREVuBoletoFC(nullptr);
}

std::string TREVuBoletoFCClass::DirLogo() const {
    if (m_dirLogo.empty()) return IncludeTrailingPathDelimiter(ExecutableDir()) + "Logos";
    return m_dirLogo;
}

void TREVuBoletoFCClass::SetDirLogo(const std::string& value) {
    std::string v = Trim(value);
    while (!v.empty() && (v.back() == '\\' || v.back() == '/')) v.pop_back();
    m_dirLogo = v;
}

std::string TREVuBoletoFCClass::ArquivoLogo() const {
    if (!m_boleto) throw EREVuBoleto("Componente não está associado a REVuBoleto");
    char numero[16];
    std::snprintf(numero, sizeof numero, "%03d", m_boleto->Banco().Numero());
    // The folder may be a Windows-style setting; the file is looked for where it resolves to.
    const std::string base = ResolvePath(IncludeTrailingPathDelimiter(DirLogo()) + numero);
    return FileExists(base + ".png") ? base + ".png" : base + ".bmp";
}

void TREVuBoletoFCClass::CarregaLogo(std::string& PictureLogo, int NumeroBanco) const {
    if (OnObterLogo) {
        OnObterLogo(PictureLogo, NumeroBanco);
        return;
    }
    const std::string arquivo = ArquivoLogo();
    if (FileExists(arquivo)) PictureLogo = ReadFileBytes(arquivo);
}

std::string TREVuBoletoFCClass::NomeArquivo() const {
    std::string pasta = ExtractFilePath(m_nomeArquivo);
    std::string nome = ExtractFileName(m_nomeArquivo);
    if (pasta.empty()) pasta = IncludeTrailingPathDelimiter(ExecutableDir());
    if (nome.empty()) nome = "boleto";
    return Trim(pasta + nome);
}

void TREVuBoletoFCClass::SetNomeArquivo(const std::string& value) { m_nomeArquivo = Trim(value); }

void TREVuBoletoFCClass::ChecarImpressao() const {
    if (!m_boleto) throw EREVuBoleto("Componente não está associado a REVuBoleto");
    if (m_boleto->ListadeBoletos().Count() == 0) throw EREVuBoleto("Lista de Boletos está vazia");
}

void TREVuBoletoFCClass::Imprimir() { ChecarImpressao(); }

void TREVuBoletoFCClass::Imprimir(std::ostream* AStream) {
    ChecarImpressao();
    if (!AStream) throw EREVuBoleto("Stream não pode ser nulo");
}

namespace {

// Keeps the output settings of a print component and puts them back when it goes out of scope.
struct TGuardaSaida {
    TREVuBoletoFCClass& fc;
    TREVuBoletoFCFiltro filtro = fc.Filtro;
    bool preview = fc.MostrarPreview;
    bool setup = fc.MostrarSetup;
    std::string printer = fc.PrinterName;
    bool comPrinter = true;
    ~TGuardaSaida() {
        fc.Filtro = filtro;
        fc.MostrarPreview = preview;
        fc.MostrarSetup = setup;
        if (comPrinter) fc.PrinterName = printer;
    }
};

struct TGuardaIndice {
    TREVuBoletoFCClass& fc;
    int indice = fc.IndiceImprimirIndividual;
    ~TGuardaIndice() { fc.IndiceImprimirIndividual = indice; }
};

} // namespace

std::string TREVuBoletoFCClass::GerarPDF() {
    if (Trim(NomeArquivo()).empty()) throw EREVuBoleto("NomeArquivo não especificado");
    if (!m_boleto) throw EREVuBoleto("Componente não está associado a REVuBoleto");
    const std::string lembrado = m_nomeArquivo;
    const std::string atual = NomeArquivo();
    TGuardaSaida guarda{*this};
    Filtro = TREVuBoletoFCFiltro::fiPDF;
    MostrarPreview = false;
    MostrarSetup = false;
    PrinterName.clear();
    if (m_boleto->ListadeBoletos().Count() == 0) throw EREVuBoleto("Lista de Boletos está vazia");

    const bool individual = IndiceImprimirIndividual >= 0 && CalcularNomeArquivoPDFIndividual;
    if (individual) {
        const TREVuTitulo& titulo = m_boleto->ListadeBoletos().Objects(IndiceImprimirIndividual);
        m_nomeArquivo = ChangeFileExt(atual, "") + "_" + OnlyNumber(titulo.NumeroDocumento) + ".pdf";
    } else {
        m_nomeArquivo = ChangeFileExt(atual, ".pdf");
    }
    try {
        Imprimir();
    } catch (...) {
        if (individual) m_nomeArquivo = lembrado;
        throw;
    }
    // The back end may have changed the name (a name chosen in the export dialog).
    const std::string resultado = NomeArquivo();
    if (individual) m_nomeArquivo = lembrado;
    return resultado;
}

std::string TREVuBoletoFCClass::GerarPDF(int AIndex) {
    TGuardaIndice guarda{*this};
    IndiceImprimirIndividual = AIndex;
    return GerarPDF();
}

void TREVuBoletoFCClass::GerarPDF(std::ostream* AStream) {
    if (!m_boleto) throw EREVuBoleto("Componente não está associado a REVuBoleto");
    TGuardaSaida guarda{*this};
    guarda.comPrinter = false;
    Filtro = TREVuBoletoFCFiltro::fiPDF;
    MostrarPreview = false;
    MostrarSetup = false;
    Imprimir(AStream);
}

void TREVuBoletoFCClass::GerarPDF(int AIndex, std::ostream* AStream) {
    TGuardaIndice guarda{*this};
    IndiceImprimirIndividual = AIndex;
    GerarPDF(AStream);
}

std::string TREVuBoletoFCClass::GerarArquivo(TREVuBoletoFCFiltro filtro, const std::string& extensao) {
    if (Trim(NomeArquivo()).empty()) throw EREVuBoleto("NomeArquivo não especificado");
    m_nomeArquivo = ChangeFileExt(NomeArquivo(), extensao);
    TGuardaSaida guarda{*this};
    Filtro = filtro;
    MostrarPreview = false;
    MostrarSetup = false;
    PrinterName.clear();
    Imprimir();
    return NomeArquivo();
}

void TREVuBoletoFCClass::GerarHTML() { GerarArquivo(TREVuBoletoFCFiltro::fiHTML, ".html"); }

void TREVuBoletoFCClass::GerarJPG() { GerarArquivo(TREVuBoletoFCFiltro::fiJPG, ".jpg"); }
