#include "fiscal/common/dfe/REVuDFeReport.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>

void TCasasDecimais::SetqCom(int value) noexcept { m_qCom = std::clamp(value, 0, 4); }
void TCasasDecimais::SetvUnCom(int value) noexcept { m_vUnCom = std::clamp(value, 0, 10); }
void TCasasDecimais::SetAliquota(int value) noexcept { m_aliquota = std::clamp(value, 0, 4); }

std::string MascaraCasasDecimais(int casas)
{
    if (casas <= 0)
        return "0";
    return ",0." + std::string(static_cast<size_t>(casas), '0');
}

std::string FormatarComMascara(double valor, std::string_view mascara)
{
    // The documents print Brazilian numbers whatever the machine's own settings say.
    TFormatSettings fs = TFormatSettings::PtBR();
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = '.';
    return FormatFloat(mascara.empty() ? std::string_view(",0.00") : mascara, valor, fs);
}

TREVuDFeReport::TREVuDFeReport(report::IReportService* servico) : m_servico(servico) {}

void TREVuDFeReport::SetNumCopias(int value) noexcept
{
    if (value >= 0)
        m_numCopias = value;
}

void TREVuDFeReport::SetNomeDocumento(std::string_view value)
{
    std::string nome = Trim(value);
    const std::string pasta = ExtractFilePath(nome);
    if (!pasta.empty()) {
        m_pathPDF = IncludeTrailingPathDelimiter(pasta);
        nome = ExtractFileName(nome);
    }
    if (nome.empty())
        return;
    if (ExtractFileExt(nome).empty())
        nome += ".pdf";
    m_nomeDocumento = nome;
}

std::string TREVuDFeReport::GetPathPDF() const
{
    std::string path = Trim(m_pathPDF);
    if (path.empty())
        path = IncludeTrailingPathDelimiter(ExecutableDir()) + "pdf/";
    if (UsaSeparadorPathPDF)
        path = IncludeTrailingPathDelimiter(FormatarPathPDF(path));
    return path;
}

void TREVuDFeReport::SetPathPDF(std::string_view value)
{
    std::string pasta = Trim(value);
    if (!ExtractFileExt(pasta).empty()) {
        const std::string nome = ExtractFileName(pasta);
        pasta = ExtractFilePath(pasta);
        if (!nome.empty())
            m_nomeDocumento = nome;
    }
    m_pathPDF = pasta.empty() ? std::string() : IncludeTrailingPathDelimiter(pasta);
}

std::string TREVuDFeReport::FormatarPathPDF(const std::string& path) const { return path; }

std::string TREVuDFeReport::FormatarQuantidade(double valor, bool forcarDecimais) const
{
    // Any fractional part counts, so a negative quantity such as -1.5 keeps its places too.
    double inteiro = 0;
    const bool temFracao = std::modf(valor, &inteiro) != 0.0;
    if (!temFracao && !forcarDecimais)
        return FloatToStr(valor);
    if (CasasDecimais.Formato == TDetFormato::tdetMascara)
        return FormatarComMascara(valor, CasasDecimais.MaskqCom);
    return FormatarComMascara(valor, MascaraCasasDecimais(CasasDecimais.GetqCom()));
}

std::string TREVuDFeReport::FormatarValorUnitario(double valor) const
{
    if (CasasDecimais.Formato == TDetFormato::tdetMascara)
        return FormatarComMascara(valor, CasasDecimais.MaskvUnCom);
    return FormatarComMascara(valor, MascaraCasasDecimais(CasasDecimais.GetvUnCom()));
}

std::string TREVuDFeReport::FormatarAliquota(double valor) const
{
    if (CasasDecimais.Formato == TDetFormato::tdetMascara)
        return FormatarComMascara(valor, CasasDecimais.MaskAliquota);
    return FormatarComMascara(valor, MascaraCasasDecimais(CasasDecimais.GetAliquota()));
}

report::TPrintOptions TREVuDFeReport::OpcoesImpressao() const
{
    report::TPrintOptions o;
    o.Printer = Impressora;
    o.Copies = m_numCopias;
    o.Preview = MostraPreview;
    o.ShowDialog = MostraSetup;
    return o;
}

std::string TREVuDFeReport::DadosLogo() const
{
    if (Logo.empty())
        return {};
    // Image data is never mistaken for a file: only a short text without line breaks is tried.
    if (Logo.size() < 4096 && Logo.find_first_of("\r\n") == std::string::npos && Logo.find('\0') == std::string::npos) {
        const std::string arquivo = ResolvePath(Logo);
        if (FileExists(arquivo))
            return ReadFileBytes(arquivo);
    }
    return Logo;
}

report::IReportService& TREVuDFeReport::ServicoObrigatorio() const
{
    if (!m_servico)
        throw EREVuDFeException("Serviço de relatórios não associado");
    return *m_servico;
}

std::string TREVuDFeReport::GerarPDF(const report::TReportJob& job, std::string_view nomeArquivo)
{
    report::IReportService& servico = ServicoObrigatorio();
    std::string nome = Trim(nomeArquivo);
    if (nome.empty())
        nome = m_nomeDocumento;
    if (nome.empty())
        throw EREVuDFeException("Nome do arquivo PDF não informado");
    // A name given here never leaves the PDF folder.
    nome = ExtractFileName(nome);
    if (ExtractFileExt(nome).empty())
        nome += ".pdf";
    const std::string arquivo = ResolvePath(GetPathPDF() + nome);
    servico.ExportPdf(job, arquivo);
    m_arquivoPDF = arquivo;
    return arquivo;
}

void TREVuDFeReport::Imprimir(const report::TReportJob& job)
{
    ServicoObrigatorio().Print(job, OpcoesImpressao());
}
